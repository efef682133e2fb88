// On a profile with 20 000 movies, 5 000 series and 2 000 history rows, measures the time until every
// home rail has its first data: once without a stored snapshot (cold), once with the snapshot that
// the first home captured (warm). The last line reads "cold_home_ms=X warm_home_ms=Y".
#include "core/database/app_database.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/playback_progress_table.h"
#include "core/database/tables/series_table.h"
#include "core/providers/next_emission.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/storage/in_memory_preferences_store.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/domain/home_snapshot_candidate.h"
#include "features/home/domain/home_snapshot_cards.h"
#include "features/home/providers/home_data.h"

#include "catalog_source.h"
#include "in_memory_stores.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMovies = 20000;
constexpr int kSeries = 5000;
constexpr int kHistoryRows = 2000;
// The film loop fills whole batches without a cut at kMovies, so kMovies has to stay a multiple of
// this: 21 000 films would come out as 22 000.
constexpr int kBatch = 2000;

// Writes the films first, in ten transactions, then the series and the history together in an
// eleventh. Each write is awaited before the next job is made, so the films that the history rows
// point at are stored before them.
QCoro::Task<> fillProfile(AppDatabase &db, qint64 profile, qint64 playlist)
{
    for (int first = 0; first < kMovies; first += kBatch) {
        auto movies = [first, profile, playlist](DbSession &s) {
            for (int i = first; i < first + kBatch; ++i) {
                MoviesCompanion movie = MoviesCompanion::insert(profile, playlist, QStringLiteral("Film %1").arg(i),
                                                                QStringLiteral("http://provider.test/movie/%1.mkv").arg(i));
                // Ratings run from 0.0 to 9.9 and repeat after a hundred films, groups after
                // thirty: film 157 gets 5.7 and Groupe 7.
                movie.rating = std::optional<double>((i % 100) / 10.0);
                movie.group = QStringLiteral("Groupe %1").arg(i % 30);
                s.insert(movie);
            }
        };
        co_await db.write(std::move(movies));
    }
    auto seriesAndHistory = [profile, playlist](DbSession &s) {
        for (int i = 0; i < kSeries; ++i)
            s.insert(SeriesCompanion::insert(profile, playlist, QStringLiteral("Série %1").arg(i)));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        // The three forms take turns, and their factors spread the rows over the catalogue: row 3
        // holds the address of film 21, row 4 the row id 21, row 5 the name Film 15. The highest
        // film number reached is 13 986, by row 1998; many more history rows would need more films
        // too.
        for (int i = 0; i < kHistoryRows; ++i) {
            // Movies by address, by row id and by name, as the history holds them.
            const QString itemId = i % 3 == 0   ? QStringLiteral("url:http://provider.test/movie/%1.mkv").arg(i * 7)
                                 : i % 3 == 1 ? QString::number(i * 5 + 1)
                                              : QStringLiteral("name:Film %1").arg(i * 3);
            PlaybackProgressCompanion row = PlaybackProgressCompanion::insert(profile, QStringLiteral("MOVIE"), itemId, QStringLiteral("Film"), 300);
            row.duration = std::optional<qint64>(5400);
            // One minute apart, row 0 the newest and row 1999 about 33 hours old, so no two rows
            // tie on the time of last play.
            row.lastPlayedAt = now.addSecs(-60 * i);
            s.insert(row);
        }
    };
    co_await db.write(std::move(seriesAndHistory));
}

// Lets the live loads of the rails and the reading of the cards' maps end, so that none outlives what
// it reads.
QCoro::Task<> untilRailsLoaded(HomeData &home)
{
    const auto loading = [&home] {
        return home.isFeaturedLoading() || home.isMappingCards()
            || std::any_of(kHomeRailKeys.begin(), kHomeRailKeys.end(), [&home](HomeRailKey key) { return home.isRailLoading(key); });
    };
    // One change may end just one of the loads, so the whole condition is read again after each
    // signal. With nothing loading, the function returns without waiting for a signal.
    while (loading())
        co_await nextEmission(&home, &HomeData::changed);
}

// Starts the home and gives the milliseconds until no rail is pending.
QCoro::Task<qint64> timeToFirstScreen(HomeData::LocalTables tables, HomeSnapshotRepository &snapshots, qint64 profile,
                                      std::unique_ptr<HomeData> &kept)
{
    // Started before the home is built, so that making its loads counts in the figure.
    QElapsedTimer timer;
    timer.start();
    // The home goes into the caller's pointer because it has to outlive this coroutine: its live
    // loads can still run when the time is taken, and the caller waits for them before dropping
    // it.
    kept = std::make_unique<HomeData>(HomeData::localLoads(tables, profile, {}), snapshots, Clock::system(), profile);
    kept->start();
    co_await kept->readiness(std::chrono::minutes(5));
    co_return timer.elapsed();
}

// The snapshot the capture would store of this home (every rail's cards, the first popular movie as
// the spotlight).
HomeSnapshot capturedSnapshot(const HomeData &home)
{
    const HomeCardContext context;
    const std::function<HomeRailItemSnapshot(const Channel &)> channelCard = [&](const Channel &c) { return channelItem(c, context); };
    const std::function<HomeRailItemSnapshot(const SeriesData &)> seriesCard = [&](const SeriesData &s) { return seriesItem(s, context); };
    const std::function<HomeRailItemSnapshot(const HistoryItem &)> historyCard = [&](const HistoryItem &h) { return historyItemCard(h, context); };
    // Marks a view's present items as loaded without asking whether its rail has finished. Call
    // this function only after untilRailsLoaded, or a half-filled rail is stored as a complete
    // one.
    const auto live = [](const auto &view) { return HomeLiveValue<typename decltype(view.items)::value_type>::loaded(view.items); };
    const QList<HomeSectionOutcome> outcomes{
        homeSectionOutcomeFrom(HomeRailKey::popularMovies, live(home.popularMovies()), channelCard),
        homeSectionOutcomeFrom(HomeRailKey::popularSeries, live(home.popularSeries()), seriesCard),
        homeSectionOutcomeFrom(HomeRailKey::recentlyAddedMovies, live(home.recentlyAddedMovies()), channelCard),
        homeSectionOutcomeFrom(HomeRailKey::recentlyAddedSeries, live(home.recentlyAddedSeries()), seriesCard),
        homeSectionOutcomeFrom(HomeRailKey::continueWatching, live(home.continueWatching()), historyCard)};
    const std::optional<HomeSpotlightSnapshot> spotlight = buildHomeSpotlightSnapshot(context, home.popularMovies().items);
    return std::get<HomeSnapshot>(HomeSnapshotCandidate(QDateTime::currentDateTimeUtc(), spotlight, outcomes).evaluate(std::nullopt));
}

QCoro::Task<int> run()
{
    // Declared first and so destroyed last: the folder is removed only after the database that
    // keeps its file there is gone.
    QTemporaryDir folder;
    InMemorySecureStore store;
    auto cipher = std::make_shared<PlaylistCredentialCipher>();
    co_await cipher->initialize(store);
    AppDatabase db({.cipher = cipher, .documentsDirectory = folder.path()});
    auto profileAndSource = [](DbSession &s) { return insertProfileAndSource(s); };
    const auto ids = co_await db.write(std::move(profileAndSource));
    co_await fillProfile(db, ids.first, ids.second);

    InMemoryPreferencesStore preferences;
    HistoryRepository history({.db = db, .preferences = preferences, .clock = Clock::system()});
    EpisodeWatchRepository episodes(db, Clock::system());
    // Both runs read through these same objects; only the snapshot store and the home are made
    // anew for the warm one.
    const HomeData::LocalTables tables{db, history, episodes};

    // Declared ahead of both snapshot stores, so at the end of the scope it would be destroyed
    // after them. The explicit resets below end each home while its store still exists.
    std::unique_ptr<HomeData> home;
    HomeSnapshotRepository coldSnapshots(db);
    const qint64 cold = co_await timeToFirstScreen(tables, coldSnapshots, ids.first, home);
    // Outside the measured time. It completes the rails for the capture and leaves no load running
    // when the home is dropped.
    co_await untilRailsLoaded(*home);
    HomeSnapshot snapshot = capturedSnapshot(*home);
    const bool written = co_await coldSnapshots.write(ids.first, std::move(snapshot));
    home.reset();

    // A new store, as after a restart: the snapshot comes from the file.
    HomeSnapshotRepository warmSnapshots(db);
    const qint64 warm = co_await timeToFirstScreen(tables, warmSnapshots, ids.first, home);
    co_await untilRailsLoaded(*home);
    home.reset();
    co_await db.close();
    std::printf("cold_home_ms=%lld warm_home_ms=%lld\n", static_cast<long long>(cold), static_cast<long long>(warm));
    // A snapshot that was not stored leaves the warm run nothing to start from, so the program
    // then reports failure although both figures are printed.
    co_return written ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Stays 1 unless run() finishes, so an event loop that ends early counts as a failure.
    int status = 1;
    // Deferred until the event loop runs, because a quit() called before exec() would have no
    // effect.
    QTimer::singleShot(0, [&status] {
        // The status comes in as a parameter, not a capture: the coroutine's frame keeps its
        // parameters, while the lambda object holding captures is gone after this statement, with
        // the coroutine still suspended.
        [](int &result) -> QCoro::Task<> {
            result = co_await run();
            QCoreApplication::quit();
        }(status);
    });
    QCoreApplication::exec();
    return status;
}
