// Inserts 100k channel rows through the database object, in write jobs of 1500 rows with the
// full-text triggers in place, and the same rows with plain sqlite3 into a table without triggers.
// Then measures where a bulk load (indexes set aside, rebuilt at the end) starts to pay: rows written
// into tables that already hold more or fewer rows, both ways.
#include "core/database/app_database.h"
#include "core/database/bulk_load.h"
#include "core/database/tables/channels_table.h"
#include "core/security/playlist_credential_cipher.h"

#include "catalog_source.h"
#include "in_memory_stores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <array>
#include <cstdio>

namespace {
constexpr int kRows = 100000;
constexpr int kBatch = 1500;

struct ChannelFacts {
    QString name;
    QString streamUrl;
    QString group;
    QString tvgId;
};

ChannelFacts channel(int index)
{
    return {QStringLiteral("Chaîne %1 HD").arg(index), QStringLiteral("http://provider.test/live/u/p/%1.ts").arg(index),
            QStringLiteral("Groupe %1").arg(index % 40), QStringLiteral("chaine%1.fr").arg(index)};
}

void report(const char *label, qint64 milliseconds)
{
    std::printf("%-48s %8lld ms %10.0f rows/s\n", label, static_cast<long long>(milliseconds),
                kRows * 1000.0 / double(std::max<qint64>(milliseconds, 1)));
}

// Creates the program's schema in `folder` with one profile and one source; with `rows`, also inserts the
// channel rows through the database object and gives the time that took.
QCoro::Task<qint64> insertThroughDatabase(const QString &folder, bool rows)
{
    InMemorySecureStore store;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    co_await cipher->initialize(store);
    AppDatabase database({.cipher = cipher, .documentsDirectory = folder});
    const auto ids = co_await database.write([](DbSession &s) { return insertProfileAndSource(s); });
    const qint64 profile = ids.first;
    const qint64 playlist = ids.second;
    QElapsedTimer timer;
    timer.start();
    for (int first = 0; rows && first < kRows; first += kBatch) {
        co_await database.write([first, profile, playlist](DbSession &s) {
            for (int i = first; i < std::min(first + kBatch, kRows); ++i) {
                const ChannelFacts facts = channel(i);
                auto values = ChannelsCompanion::insert(profile, playlist, facts.name, facts.streamUrl);
                values.group = facts.group;
                values.tvgId = facts.tvgId;
                s.insert(values);
            }
        });
    }
    const qint64 elapsed = timer.elapsed();
    co_await database.close();
    co_return elapsed;
}

// Writes `count` channel rows from `first` on, in jobs of 1500, in no particular name order (as real
// playlists come); gives the milliseconds.
QCoro::Task<qint64> writeChannels(AppDatabase &database, qint64 profile, qint64 playlist, int first, int count)
{
    QElapsedTimer timer;
    timer.start();
    for (int start = first; start < first + count; start += kBatch) {
        co_await database.write([start, end = std::min(start + kBatch, first + count), profile, playlist](DbSession &s) {
            for (int i = start; i < end; ++i) {
                const ChannelFacts facts = channel(int((quint64(i) * 2654435761u) % 100000000u));
                auto values = ChannelsCompanion::insert(profile, playlist, facts.name, facts.streamUrl);
                values.group = facts.group;
                values.tvgId = facts.tvgId;
                s.insert(values);
            }
        });
    }
    co_return timer.elapsed();
}

// Into a table that holds `stored` rows, writes `written` more row by row and, in a copy, as a bulk load.
QCoro::Task<> compareBulkLoad(const QString &folder, int stored, int written)
{
    std::array<qint64, 2> elapsed{};
    for (const bool bulk : {false, true}) {
        QTemporaryDir place(folder + QStringLiteral("/bulkXXXXXX"));
        InMemorySecureStore store;
        auto cipher = std::make_shared<PlaylistCredentialCipher>();
        co_await cipher->initialize(store);
        AppDatabase database({.cipher = cipher, .documentsDirectory = place.path()});
        const auto ids = co_await database.write([](DbSession &s) { return insertProfileAndSource(s); });
        const qint64 profile = ids.first;
        const qint64 playlist = ids.second;
        const QStringList channels{QStringLiteral("channels")};
        std::function<QCoro::Task<>()> fill = [&]() -> QCoro::Task<> { co_await writeChannels(database, profile, playlist, 0, stored); };
        co_await database.bulkLoads().run(channels, fill);
        QElapsedTimer timer;
        timer.start();
        std::function<QCoro::Task<>()> load = [&]() -> QCoro::Task<> {
            co_await writeChannels(database, profile, playlist, stored, written);
        };
        if (bulk)
            co_await database.bulkLoads().run(channels, load);
        else
            co_await load();
        elapsed[bulk ? 1 : 0] = timer.elapsed();
        co_await database.close();
    }
    std::printf("%8d rows into %8d (share %.2f): row by row %6lld ms, bulk load %6lld ms\n", written, stored,
                double(written) / double(stored + written), qlonglong(elapsed[0]), qlonglong(elapsed[1]));
}

constexpr char kBareChannels[] =
    "CREATE TABLE channels (id INTEGER PRIMARY KEY AUTOINCREMENT, profile_id INTEGER NOT NULL, "
    "playlist_id INTEGER NOT NULL, name TEXT NOT NULL, stream_url TEXT NOT NULL, "
    "\"group\" TEXT NOT NULL DEFAULT 'Uncategorized', tvg_id TEXT, duration INTEGER NOT NULL DEFAULT -1, "
    "is_favorite INTEGER NOT NULL DEFAULT 0, created_at INTEGER NOT NULL DEFAULT "
    "(CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)));";

void check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// Inserts the rows with sqlite3 alone; `schema` runs first (a bare table, or nothing for a file that
// already holds the program's schema).
qint64 insertWithPlainSqlite(const QString &path, const char *schema)
{
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA cache_size=-16000;", nullptr,
                       nullptr, nullptr),
          db);
    check(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), db);
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db,
                             "INSERT INTO channels (profile_id, playlist_id, name, stream_url, \"group\", tvg_id) "
                             "VALUES (1, 1, ?, ?, ?, ?)",
                             -1, &insert, nullptr),
          db);
    QElapsedTimer timer;
    timer.start();
    for (int first = 0; first < kRows; first += kBatch) {
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
        for (int i = first; i < std::min(first + kBatch, kRows); ++i) {
            const ChannelFacts facts = channel(i);
            const QByteArray texts[] = {facts.name.toUtf8(), facts.streamUrl.toUtf8(), facts.group.toUtf8(),
                                        facts.tvgId.toUtf8()};
            for (int column = 0; column < 4; ++column)
                sqlite3_bind_text(insert, column + 1, texts[column].constData(), int(texts[column].size()),
                                  SQLITE_TRANSIENT);
            check(sqlite3_step(insert), db);
            sqlite3_reset(insert);
        }
        check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    }
    const qint64 elapsed = timer.elapsed();
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return elapsed;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    QTemporaryDir folder;
    QTemporaryDir schemaOnly;
    std::printf("%d channel rows in batches of %d\n", kRows, kBatch);
    auto run = [&]() -> QCoro::Task<> {
        report("AppDatabase, typed inserts, FTS triggers on", co_await insertThroughDatabase(folder.path(), true));
        report("plain sqlite3 bulk insert, no triggers",
               insertWithPlainSqlite(folder.filePath(QStringLiteral("plain.sqlite")), kBareChannels));
        // What the schema's indexes and triggers cost by themselves, without the database object.
        co_await insertThroughDatabase(schemaOnly.path(), false);
        report("plain sqlite3 into the same schema, triggers on",
               insertWithPlainSqlite(schemaOnly.filePath(QStringLiteral(".orvikPlayer/orvik_player.sqlite")), ""));
        for (const auto &[stored, written] : {std::pair{0, 100000}, std::pair{50000, 2000}, std::pair{100000, 2000},
                                              std::pair{100000, 10000}, std::pair{200000, 2000}, std::pair{400000, 2000},
                                              std::pair{400000, 25000}})
            co_await compareBulkLoad(folder.path(), stored, written);
        QCoreApplication::quit();
    };
    QTimer::singleShot(0, [&] { run(); });
    return application.exec();
}
