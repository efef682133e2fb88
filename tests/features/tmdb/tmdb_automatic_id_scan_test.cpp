/*
 * Checks the automatic search for missing TMDB ids: when it starts after a trigger, what it leaves
 * behind when it ends, and what stops it. The delay and the cooldown run on a fake clock that the
 * tests advance, while the requests and database writes take real time. So a test advances the
 * clock to start the scan, then polls the database or waits for stop() before it checks the
 * result.
 */
#include "features/tmdb/data/tmdb_automatic_id_scan.h"

#include "core/storage/in_memory_preferences_store.h"
#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

class TmdbAutomaticIdScanTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:
    // The real-time wait is needed because advancing the fake clock starts the scan but does not
    // wait for its requests.
    bool matched(qint64 movie)
    {
        return QTest::qWaitFor([&] { return !rows(QStringLiteral("SELECT id FROM movies WHERE id = ? AND tmdb_id IS NOT NULL"), {movie}).empty(); },
                               10000);
    }

    InMemoryPreferencesStore settings;
    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbMetadataScans scans{repository, TmdbScanPacing{200, 0ms}};
    TmdbAutomaticIdScan automatic{scans, settings, clock};
};

} // namespace

TEST_F(TmdbAutomaticIdScanTest, TheScanStarts15SecondsAfterTheTriggerAndOpensTheCooldownWhenItEnds)
{
    const qint64 film = addMovie(QStringLiteral("The Test Pattern"), QStringLiteral("http://vod.test/1.mkv"));
    automatic.trigger();
    // At 14 seconds nothing may have been asked yet; one more second makes the 15 that start the
    // scan.
    clock.advance(14s);
    EXPECT_EQ(service.stats().requestCount(), 0);
    clock.advance(1s);
    EXPECT_TRUE(matched(film));
    ::waitFor(automatic.stop());

    EXPECT_FALSE(scans.tryBeginAutomaticScan()) << "the lock is free again, with its 20-minute cooldown";
    // Stopping has ended the scan, so it is the cooldown that refuses the call above. Twenty
    // minutes later on the fake clock the same call succeeds.
    clock.advance(20min);
    EXPECT_TRUE(scans.tryBeginAutomaticScan());
}

TEST_F(TmdbAutomaticIdScanTest, WithTmdbOffNothingIsScheduled)
{
    settings.setBool(QStringLiteral("tmdb_enabled"), false);
    automatic.trigger();
    // No timer is set at all, so advancing the clock later could not start a scan either.
    EXPECT_EQ(clock.timerCount(), 0u);
}

// The stop comes right after the start, while the film is still to be handled. Waiting for stop()
// before reading the row means that no scan is left that could fill in the id later.
TEST_F(TmdbAutomaticIdScanTest, AStopDuringTheFilmsStartsNoScanOfTheSeries)
{
    addMovie(QStringLiteral("The Test Pattern"), QStringLiteral("http://vod.test/1.mkv"));
    const qint64 series = addSeries(QStringLiteral("Colour Bars"));
    automatic.trigger();
    clock.advance(15s);
    ::waitFor(automatic.stop());

    EXPECT_TRUE(rows(QStringLiteral("SELECT id FROM series WHERE id = ? AND tmdb_id IS NOT NULL"), {series}).empty());
}
