#include "features/tmdb/data/tmdb_metadata_scans.h"

#include "features/history/history_catalog_fixture.h"
#include "features/tmdb/tmdb_stand_in.h"

using namespace std::chrono_literals;

namespace {

// The scans pace themselves on the fixture's clock; without pauses they run as fast as TMDB lets them.
constexpr TmdbScanPacing kNoPause{200, 0ms};

class TmdbMetadataScansTest : public WithTmdbStandIn<HistoryCatalogTest> {
protected:

    // Names and addresses are numbered from 1 so that each film is a title of its own and needs a
    // search of its own.
    void addFilms(int count)
    {
        for (int i = 1; i <= count; ++i)
            addMovie(QStringLiteral("FR - Generated Film %1 (2001)").arg(i), QStringLiteral("http://vod.test/%1.mkv").arg(i));
    }
    // The condition is pasted into the SQL as it stands, so pass it fixed text from the test.
    qint64 moviesWith(const char *condition) { return count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE %1").arg(QLatin1String(condition))); }

    TmdbService service{std::make_shared<HttpTransport>(), standInEndpoints(backend())};
    TmdbRepository repository{*db, service, clock};
    TmdbMetadataScans scans{repository, kNoPause};
};

TEST_F(TmdbMetadataScansTest, TheScansOfTheDemoCatalogueGiveEveryTitleItsTmdbFacts)
{
    const qint64 film = addMovie(QStringLiteral("The Test Pattern (2021)"), QStringLiteral("http://vod.test/a.mkv"));
    addMovie(QStringLiteral("Colour Bars Forever (2023)"), QStringLiteral("http://vod.test/b.mkv"));
    const qint64 series = addSeries(QStringLiteral("Signal Tones"));
    QList<QPair<int, int>> progress;

    EXPECT_EQ(::waitFor(scans.scanMissingMovies([&](int done, int total) { progress.append({done, total}); })), 2);
    // Both films arrive in a single progress report, so a caller cannot count on one report per
    // title.
    EXPECT_EQ(progress, (QList<QPair<int, int>>{{2, 2}}));
    EXPECT_EQ(::waitFor(scans.scanMissingSeries()), 1);
    // Unlike the series, the matched films still lack a rating or date, and this scan can look
    // them up because the first one stored their ids.
    EXPECT_EQ(::waitFor(scans.scanMissingMovieRatings(50)), 2);
    EXPECT_EQ(::waitFor(scans.scanMissingSeriesRatings()), 0) << "the id match already gave the series its rating and date";

    EXPECT_EQ(moviesWith("tmdb_id IS NOT NULL AND rating > 0 AND release_date <> '' AND tmdb_title <> ''"), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM movies WHERE id = ? AND tmdb_id = '900001'"), {film}), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM series WHERE id = ? AND tmdb_id = '900101' AND poster_path LIKE 'http%'"), {series}), 1);
    EXPECT_EQ(::waitFor(scans.scanMissingMovies()), 0) << "nothing is left to match";
}

TEST_F(TmdbMetadataScansTest, ASecondScanOfTheSameKindGivesZeroAtOnce)
{
    addFilms(4);
    // Not awaited yet: the task runs up to its first suspension, so the scan already holds its
    // flag when the next line asks for another.
    auto first = scans.scanMissingMovies();
    EXPECT_EQ(::waitFor(scans.scanMissingMovies()), 0);
    EXPECT_EQ(::waitFor(scans.scanMissingMovieReleaseDates()), 0) << "no id yet, so no candidate";
    EXPECT_EQ(::waitFor(std::move(first)), 4);

    auto releaseDates = scans.scanMissingMovieReleaseDates();
    // The films have ids by now and would be candidates, so the zero comes from the running
    // release date scan.
    EXPECT_EQ(::waitFor(scans.scanMissingMovieRatings(10)), 0) << "both core scans of movies share one flag";
    EXPECT_EQ(::waitFor(std::move(releaseDates)), 4);
}

TEST_F(TmdbMetadataScansTest, ACancelledScanStopsAndTheNextOneResumesWithWhatIsLeft)
{
    addFilms(12);
    int seen = 0;
    // Cancelling from inside the progress callback stops the scan at a known point. The three
    // films done by then stay counted and stored, which leaves 12 - 3 = 9 for the next run.
    const int firstRun = ::waitFor(scans.scanMissingMovies([&](int done, int) {
        seen = done;
        if (done == 3)
            scans.cancelRunningScans(QStringLiteral("test"));
    }));
    EXPECT_EQ(firstRun, 3);
    EXPECT_EQ(seen, 3);
    EXPECT_EQ(repository.scanMetrics().cancelledBatches, 1);

    // A new process: a repository and scans of their own on the same database file.
    TmdbService restartedService(std::make_shared<HttpTransport>(), standInEndpoints(backend()));
    // Nothing held in memory is shared with the first run, so the resumed scan can learn what was
    // done from the database alone.
    TmdbRepository restarted(*db, restartedService, clock);
    TmdbMetadataScans resumed(restarted, kNoPause);
    EXPECT_EQ(::waitFor(resumed.scanMissingMovies()), 9);
    EXPECT_EQ(moviesWith("tmdb_id IS NULL"), 0);
    EXPECT_EQ(restartedService.stats().requestCount(), 9) << "the films matched before were not searched again";
}

TEST_F(TmdbMetadataScansTest, AScanAskedTooFastIsSlowedDownAndLosesNothing)
{
    // A server of its own with a low request rate, so that 15 films are bound to run into
    // refusals. It is declared before the service that talks to it and so outlives it.
    DevBackendProcess slowServer({QStringLiteral("--tmdb-rate"), QStringLiteral("4")});
    TmdbService slowService(std::make_shared<HttpTransport>(), standInEndpoints(slowServer));
    TmdbRepository slowRepository(*db, slowService, clock);
    TmdbMetadataScans slowScans(slowRepository, kNoPause);
    addFilms(15);

    EXPECT_EQ(::waitFor(slowScans.scanMissingMovies()), 15);
    EXPECT_EQ(moviesWith("tmdb_id IS NULL"), 0);
    // Refused requests that later succeed are not counted as errors.
    EXPECT_EQ(slowService.stats().errorCount(), 0);
    // Without this check the test could pass with no refusal at all and prove nothing about
    // slowing down.
    EXPECT_TRUE(slowServer.log().contains(QStringLiteral(" 429"))) << "the stand-in never refused a request";
}

TEST_F(TmdbMetadataScansTest, TheAutomaticScanWaitsTwentyMinutesAfterItsLastRun)
{
    EXPECT_TRUE(scans.tryBeginAutomaticScan());
    EXPECT_FALSE(scans.tryBeginAutomaticScan()) << "the lock is held";
    scans.endAutomaticScan();
    // The fake clock has not moved since the lock was released, so this is the moment the waiting
    // time counts from.
    const QDateTime ended = clock.now();
    const struct {
        std::chrono::seconds after;
        bool begins;
    } cases[] = {{5min, false}, {19min + 30s, false}, {-1min, false}, {20min, true}};
    // Times are set from the end, not added up, so the third case really puts the clock a minute
    // before it, and that does not start a scan either. The 20 minute case has to stay last,
    // because its success takes the lock again.
    for (const auto &c : cases) {
        clock.setNow(ended.addSecs(c.after.count()));
        EXPECT_EQ(scans.tryBeginAutomaticScan(), c.begins) << c.after.count() << " s after the end";
    }
}

} // namespace
