// orvik-bench-tmdb-scan: the background id scan of 5,000 generated films (names as providers write them)
// against the development backend's TMDB stand-in, on the event loop as the player runs it, while a
// 5 ms timer stands in for the screens. Prints "films=N seconds=S requests=R max_gap_ms=G
// wall_gap_ms=W run_wait_ms=Q": G is the longest time the event loop was held between two timer ticks
// during the scan, by work on its thread or by a wait of that thread; W is the longest wall-clock pause
// between two ticks and Q the part of W that the thread spent waiting for a processor, which on a
// loaded machine is the machine's, not the scan's. The line before it tells what held the longest held
// pause: "longest_gap held_ms=H on_cpu_ms=C major_faults=F process_major_faults=P", C being the thread's
// own processor time in it (the rest of H is a wait: a lock, a disk, a page read back from disk, counted
// in F, and in P for all threads), then, when that pause was longer than a frame, the stack sampled
// during it, one "  at" line a frame.
// orvik-bench-tmdb-scan [--films N] [--pause-ms MS] (default 5000 films and the scans' own 500 ms pause)
#include "core/database/tables/movies_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/security/playlist_credential_cipher.h"
#include "features/tmdb/data/tmdb_metadata_scans.h"

#include "dev_backend_process.h"
#include "in_memory_stores.h"
#include "ui_thread_gaps.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTask>

#include <cstdio>

namespace {

struct Options {
    int films = 5000;
    std::chrono::milliseconds pause{500};
};

Options parse(const QStringList &arguments)
{
    Options options;
    for (qsizetype i = 1; i + 1 < arguments.size(); i += 2) {
        if (arguments[i] == QLatin1String("--films"))
            options.films = std::max(1, arguments[i + 1].toInt());
        else if (arguments[i] == QLatin1String("--pause-ms"))
            options.pause = std::chrono::milliseconds(std::max(0, arguments[i + 1].toInt()));
    }
    return options;
}

// A title of letters only, never a tag such as "Vf": the matcher drops runs of four digits and quality
// or language tags, so numbered titles would all look alike.
QString filmTitle(int number)
{
    QString suffix;
    for (int rest = number; rest > 0; rest /= 26)
        suffix.prepend(QChar(u'a' + rest % 26));
    return QStringLiteral("Generated Film Q") + suffix;
}

QString filmName(int number)
{
    static const char *const decorations[] = {"FR - %1 (%2)", "[VIP] %1 %2 FHD", "%1 (%2) VOSTFR", "%1.%2.4K"};
    return QString::fromLatin1(decorations[number % 4]).arg(filmTitle(number)).arg(1970 + number % 50);
}

QCoro::Task<> addFilms(AppDatabase &db, int films)
{
    auto job = [films](DbSession &s) {
        ProfilesCompanion profile = ProfilesCompanion::insert(QStringLiteral("bench"), QStringLiteral("Bench"));
        const qint64 profileId = s.insert(profile);
        const qint64 playlistId =
            s.insert(PlaylistsCompanion::insert(profileId, QStringLiteral("Bench"), QStringLiteral("http://provider.test/list.m3u"), QStringLiteral("M3U")));
        for (int i = 1; i <= films; ++i)
            s.insert(MoviesCompanion::insert(profileId, playlistId, filmName(i), QStringLiteral("http://provider.test/movie/%1.mkv").arg(i)));
    };
    co_await db.write(std::move(job));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parse(app.arguments());

    DevBackendProcess backend;
    QTemporaryDir folder;
    InMemorySecureStore secureStore;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    QCoro::waitFor(cipher->initialize(secureStore));
    AppDatabase db(AppDatabase::Options{.cipher = cipher, .documentsDirectory = folder.path()});
    QCoro::waitFor(addFilms(db, options.films));

    const QString origin = backend.origin();
    TmdbService service(std::make_shared<HttpTransport>(),
                        {origin + QStringLiteral("/tmdb/3"), origin + QStringLiteral("/tmdb/img/t/p"), TmdbEndpoints::fromBuild().apiKey});
    TmdbRepository repository(db, service);
    TmdbMetadataScans scans(repository, TmdbScanPacing{200, options.pause});

    UiThreadGaps gaps;
    QTimer screens;
    screens.setInterval(5);
    QObject::connect(&screens, &QTimer::timeout, [&gaps] { gaps.tick(); });

    QElapsedTimer elapsed;
    elapsed.start();
    gaps.start();
    screens.start();
    const int matched = QCoro::waitFor(scans.scanMissingMovies());
    screens.stop();
    const double seconds = double(elapsed.elapsed()) / 1000.0;

    auto distinct = [](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(DISTINCT tmdb_id) FROM movies")).integer(); };
    const qint64 distinctIds = QCoro::waitFor(db.read(std::move(distinct)));
    if (matched != options.films || distinctIds != options.films)
        std::fprintf(stderr, "%d of %d films matched, to %lld distinct ids\n", matched, options.films, static_cast<long long>(distinctIds));
    std::printf("longest_gap held_ms=%lld on_cpu_ms=%.1f major_faults=%ld process_major_faults=%ld\n", static_cast<long long>(gaps.maxHeldMs()),
                gaps.onCpuOfMaxHeldMs(), gaps.majorFaultsOfMaxHeld(), gaps.processMajorFaultsOfMaxHeld());
    for (const QString &frame : gaps.stackOfMaxHeld())
        std::printf("  at %s\n", qPrintable(frame));
    std::printf("films=%d seconds=%.1f requests=%d max_gap_ms=%lld wall_gap_ms=%lld run_wait_ms=%lld\n", matched, seconds,
                service.stats().requestCount(), static_cast<long long>(gaps.maxHeldMs()), static_cast<long long>(gaps.maxWallMs()),
                static_cast<long long>(gaps.runWaitOfMaxWallMs()));
    QCoro::waitFor(db.close());
    return matched == options.films && distinctIds == options.films ? 0 : 1;
}
