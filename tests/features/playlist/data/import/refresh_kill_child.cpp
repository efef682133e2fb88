// orvik-refresh-kill-child FOLDER KIND MODE URL STOP_AT: a player that refreshes one source of the
// database in FOLDER (KIND "m3u" or "xtream"; MODE "resync" refreshes the first stored source, "add"
// adds the source at URL) through the repository as the application does, and stops dead at a row
// write so that the test can kill it there. STOP_AT is N (the N-th row write), TABLE:N (the N-th row
// write into TABLE), 0 (never) or -1 (once the refresh is over, before the database is closed). Row
// writes are counted in the catalogue tables and the source's own rows, inside or outside a
// transaction: at that write the child prints "stopped at N" and sleeps in the middle of the statement
// until it is killed. A run that ends prints "done writes=N" and the writes of each table
// (" channels=N" and so on). The credential key comes from the
// environment (ORVIK_TEST_CIPHER_KEY "name=value"), so the test reads what the child wrote.
#include "core/database/app_database.h"
#include "core/network/http_client.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/json_preferences_store.h"
#include "features/playlist/data/playlist_repository.h"

#include "in_memory_stores.h"

#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace {

const QStringList kWatchedTables{QStringLiteral("channels"), QStringLiteral("movies"), QStringLiteral("series"),
                                 QStringLiteral("seasons"), QStringLiteral("episodes"), QStringLiteral("playlists"),
                                 QStringLiteral("playlist_metadatas")};

qint64 g_writes = 0;
QHash<QString, qint64> g_tableWrites;
QString g_stopTable;
qint64 g_stopAt = 0;

void countWrite(sqlite3_context *context, int, sqlite3_value **arguments)
{
    const QString table = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(arguments[0])));
    const qint64 tableWrites = ++g_tableWrites[table];
    ++g_writes;
    const bool stop = g_stopAt > 0 && (g_stopTable.isEmpty() ? g_writes == g_stopAt : table == g_stopTable && tableWrites == g_stopAt);
    if (stop) {
        std::printf("stopped at %lld\n", static_cast<long long>(g_writes));
        std::fflush(stdout);
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    sqlite3_result_null(context);
}

// Temporary triggers of this connection only: they count every row write of the watched tables.
QCoro::Task<> armCounter(AppDatabase &db)
{
    auto job = [](DbSession &s) {
        sqlite3_create_function(s.connection().handle(), "orvik_count_write", 1, SQLITE_UTF8, nullptr, &countWrite, nullptr, nullptr);
        for (const QString &table : kWatchedTables) {
            for (const QString &operation : {QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE")})
                s.execute(QStringLiteral("CREATE TEMP TRIGGER IF NOT EXISTS count_%1_%2 BEFORE %3 ON main.%1 BEGIN "
                                         "SELECT orvik_count_write('%1'); END")
                              .arg(table, operation.toLower(), operation));
        }
    };
    co_await db.write(std::move(job));
}

QCoro::Task<int> refresh(AppDatabase &db, PlaylistRepository &repository, QString kind, QString mode, QString url)
{
    co_await armCounter(db);
    const bool xtream = kind == QLatin1String("xtream");
    if (mode == QLatin1String("add")) {
        auto profileOf = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT MIN(id) FROM profiles")).integer(); };
        const qint64 profileId = co_await db.read(std::move(profileOf));
        if (xtream) {
            PlaylistRepository::XtreamAdd add;
            add.bootstrapMode = XtreamBootstrapMode::full;
            add.reason = QStringLiteral("add_source_screen_manual_create");
            add.name = QStringLiteral("Portal");
            add.url = url;
            add.username = QStringLiteral("user");
            add.password = QStringLiteral("secret");
            add.profileId = profileId;
            co_await repository.addXtreamPlaylist(add);
        } else {
            PlaylistRepository::M3uAdd add;
            add.name = QStringLiteral("Source");
            add.url = url;
            add.profileId = profileId;
            co_await repository.addM3UPlaylist(add);
        }
    } else {
        auto sourceOf = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT MIN(id) FROM playlists")).integer(); };
        const qint64 playlistId = co_await db.read(std::move(sourceOf));
        co_await repository.syncPlaylist(playlistId, QStringLiteral("manage_sources_manual_refresh"), true, XtreamBootstrapMode::full);
    }
    co_await repository.drainBackgroundWork();
    co_return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 6) {
        std::fprintf(stderr, "usage: orvik-refresh-kill-child FOLDER KIND MODE URL STOP_AT\n");
        return 1;
    }
    const QString folder = arguments[1];
    const QString stopAt = arguments[5];
    g_stopTable = stopAt.section(QLatin1Char(':'), -2, -2);
    g_stopAt = stopAt.section(QLatin1Char(':'), -1).toLongLong();
    InMemorySecureStore secureStore;
    const QString key = qEnvironmentVariable("ORVIK_TEST_CIPHER_KEY");
    if (const qsizetype equals = key.indexOf(QLatin1Char('=')); equals > 0)
        QCoro::waitFor(secureStore.write(key.left(equals), key.mid(equals + 1)));
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    QCoro::waitFor(cipher->initialize(secureStore));
    AppDatabase db({.cipher = cipher, .documentsDirectory = folder});
    JsonPreferencesStore preferences(folder + QStringLiteral("/preferences.json"));
    preferences.setString(QStringLiteral("language"), QStringLiteral("en"));
    HttpClient backend;
    PlaylistRepository repository({.db = db,
                                   .backend = backend,
                                   .tmdb = nullptr,
                                   .guide = nullptr,
                                   .session = nullptr,
                                   .providerTransport = std::make_shared<HttpTransport>(),
                                   .resourceProxy = nullptr,
                                   .preferences = preferences,
                                   .clock = Clock::system()});
    int status = 0;
    try {
        status = QCoro::waitFor(refresh(db, repository, arguments[2], arguments[3], arguments[4]));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "refresh failed: %s\n", error.what());
        status = 3;
    }
    if (g_stopAt < 0) {
        std::printf("stopped at end\n");
        std::fflush(stdout);
        for (;;)
            std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    QCoro::waitFor(db.close());
    if (status == 0) {
        std::printf("done writes=%lld", static_cast<long long>(g_writes));
        for (const QString &table : kWatchedTables)
            std::printf(" %s=%lld", qPrintable(table), static_cast<long long>(g_tableWrites.value(table)));
        std::printf("\n");
        std::fflush(stdout);
    }
    return status;
}
