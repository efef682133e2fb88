// One run of a film's detailed row with scripted stores: what it reads, asks and reloads, what it tells
// the developer log, and how long it waits for TMDB.
#include "features/movies/data/detailed_movie_load.h"

#include "core/network/shared_outcome.h"

#include "fake_clock.h"
#include "log_capture.h"
#include "task_wait.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Scripted answers for one run, together with a record of what the run did. The services and
// reloads capture this object, so it must outlive every run started from it.
struct Script {
    std::optional<Movie> row;
    // Asked of the TMDB steps, in order: "match" or "details".
    QStringList asked;
    bool matches = true;
    bool completes = true;
    // While set, the details step waits for it.
    std::optional<SharedOutcome<bool>> detailsHeld;
    // What the portal fetch reports; true means it wrote something, and the run then calls the
    // portal reload.
    bool portalWrites = false;
    int portalFetches = 0;
    int reads = 0;
    int portalReloads = 0;
    int tmdbReloads = 0;
    FakeClock clock;

    // With tmdbOn false both TMDB steps stay empty functions, which the run treats as TMDB being
    // off and logs as skipped.
    DetailedMovieLoad::Services services(bool tmdbOn = true)
    {
        DetailedMovieLoad::Services services;
        services.clock = &clock;
        services.readRow = [this](qint64) -> QCoro::Task<std::optional<Movie>> {
            ++reads;
            // A copy: QCoro moves from a named value it is given.
            co_return std::optional<Movie>(row);
        };
        services.fetchPortalInfo = [this](qint64) -> QCoro::Task<bool> {
            ++portalFetches;
            co_return portalWrites;
        };
        if (!tmdbOn)
            return services;
        services.ensureValidTmdbId = [this](qint64) -> QCoro::Task<bool> {
            asked << QStringLiteral("match");
            co_return matches;
        };
        services.ensureTmdbDetails = [this](qint64) -> QCoro::Task<bool> {
            asked << QStringLiteral("details");
            // Only the moment of the held outcome counts; its value is dropped and the step still
            // answers with completes.
            if (detailsHeld)
                co_await *detailsHeld;
            co_return completes;
        };
        return services;
    }
    DetailedMovieLoad::Reloads reloads()
    {
        return {.afterPortalInfo = [this] { ++portalReloads; }, .afterTmdb = [this] { ++tmdbReloads; }};
    }
};

Movie film(const QString &tmdbId)
{
    Movie row;
    row.id = 7;
    row.name = QStringLiteral("Alien");
    row.streamUrl = QStringLiteral("http://vod.test/7.mkv");
    row.tmdbId = tmdbId;
    return row;
}

// The flag is shared so that a caller can raise it while the run is suspended; by default each run
// gets a fresh one that stays false.
std::optional<Movie> runOnce(Script &script, bool tmdbOn = true, std::shared_ptr<bool> disposed = std::make_shared<bool>(false))
{
    return ::waitFor(DetailedMovieLoad::run(7, script.services(tmdbOn), script.reloads(), disposed));
}

QStringList events(const LogCapture &log)
{
    QStringList names;
    // The marker is 20 characters long, so mid() starts right behind it and section() keeps the
    // first word: "[DBG][DETAIL_MOVIE] initial_row movieId=7" gives "initial_row".
    for (const QString &line : log.linesContaining(QStringLiteral("[DBG][DETAIL_MOVIE] ")))
        names << line.mid(line.indexOf(QLatin1String("[DBG][DETAIL_MOVIE] ")) + 20).section(u' ', 0, 0);
    return names;
}

} // namespace

TEST(DetailedMovieLoad, AnIdWithoutRowGivesNoneAfterOneReadAndAsksNothingElse)
{
    Script script;
    const LogCapture log;
    // The script's row was never set, so the first read finds nothing and the run ends there,
    // without a final_row event.
    EXPECT_FALSE(runOnce(script).has_value());
    EXPECT_EQ(script.reads, 1);
    EXPECT_EQ(script.portalFetches, 0);
    EXPECT_TRUE(script.asked.isEmpty());
    EXPECT_EQ(events(log), QStringList{QStringLiteral("initial_row")});
    EXPECT_TRUE(log.text().contains(QLatin1String("initial_row movieId=7 stepMs=")));
    EXPECT_TRUE(log.text().contains(QLatin1String("found=false id=null name=null"))) << log.text().toStdString();
}

TEST(DetailedMovieLoad, TmdbIsAskedAsTheRowsIdNeedsAndItsCompletionReloadsTheTmdbHolders)
{
    // A numeric id goes straight to the details; "tt0078748", "n/a" and an empty id need a match
    // first. A failed match ends the TMDB part before the details, and only details that complete
    // cause a reload, so the last case asks both steps and reloads nothing.
    const struct {
        const char *tmdbId;
        bool matches;
        bool completes;
        const char *asked;
        int tmdbReloads;
    } cases[] = {
        {"603", true, true, "details", 1},
        {"tt0078748", true, true, "match,details", 1},
        {"n/a", false, true, "match", 0},
        {"", true, false, "match,details", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tmdbId);
        Script script;
        script.row = film(QString::fromLatin1(c.tmdbId));
        script.matches = c.matches;
        script.completes = c.completes;
        const LogCapture log;
        EXPECT_EQ(runOnce(script)->name, QStringLiteral("Alien"));
        EXPECT_EQ(script.asked.join(u','), QString::fromLatin1(c.asked));
        EXPECT_EQ(script.tmdbReloads, c.tmdbReloads);
        // The second read picks up what the steps in between may have stored, and happens even
        // when they brought nothing.
        EXPECT_EQ(script.reads, 2) << "read first and last";
        EXPECT_EQ(events(log), (QStringList{QStringLiteral("initial_row"), QStringLiteral("tmdb_enrichment"), QStringLiteral("final_row")}));
    }

    Script off;
    off.row = film(QStringLiteral("603"));
    const LogCapture log;
    EXPECT_TRUE(runOnce(off, false).has_value());
    EXPECT_TRUE(off.asked.isEmpty());
    EXPECT_EQ(events(log), (QStringList{QStringLiteral("initial_row"), QStringLiteral("tmdb_enrichment_skipped"), QStringLiteral("final_row")}));
}

TEST(DetailedMovieLoad, ASlowTmdbIsWaitedForThreeSecondsAndARunDroppedMeanwhileReloadsNothing)
{
    Script script;
    script.row = film(QStringLiteral("603"));
    script.detailsHeld = SharedOutcome<bool>();
    script.portalWrites = true;
    const auto disposed = std::make_shared<bool>(false);
    const LogCapture log;
    // The outer optional tells whether the run has ended, the inner one whether it found a row.
    std::optional<std::optional<Movie>> given;
    // The coroutine uses the lambda's captures after its first suspension, so the lambda needs a
    // name that lives until the run is over; a temporary would leave them dangling.
    const auto wait = [&]() -> QCoro::Task<> {
        given = co_await DetailedMovieLoad::run(7, script.services(), script.reloads(), disposed);
    };
    QCoro::Task<> running = wait();
    // The clock may move only once the details step has been reached; advancing earlier could pass
    // before the run's wait has begun.
    ASSERT_TRUE(QTest::qWaitFor([&] { return script.asked.size() == 1; }, 5000));
    EXPECT_EQ(script.portalReloads, 1) << "the portal wrote: one more run";
    script.clock.advance(DetailedMovieLoad::kTmdbWait - 1ms);
    // Pending events are handled first, so a run that gave up 1 ms too early would be noticed by
    // the next check.
    QCoreApplication::processEvents();
    EXPECT_FALSE(given.has_value());
    script.clock.advance(1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return given.has_value(); }, 5000));
    EXPECT_TRUE(log.text().contains(QLatin1String("tmdb_enrichment movieId=7 stepMs="))) << log.text().toStdString();
    EXPECT_TRUE(log.text().contains(QLatin1String("timeout=true hasValidTmdbId=true detailsUpdated=false")));
    // The run has already returned its row, but the details step still hangs on this outcome.
    // Letting it finish successfully now must not cause a reload.
    script.detailsHeld->set(true);
    ::waitFor(std::move(running));
    EXPECT_EQ(script.tmdbReloads, 0) << "a late completion shows on a later run";

    // Dropped while TMDB answers: the run closes its trace with one more read, and reloads nothing.
    Script dropped;
    dropped.row = film(QStringLiteral("603"));
    dropped.detailsHeld = SharedOutcome<bool>();
    dropped.portalWrites = true;
    const auto gone = std::make_shared<bool>(false);
    QCoro::Task<std::optional<Movie>> run = DetailedMovieLoad::run(7, dropped.services(), dropped.reloads(), gone);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dropped.asked.size() == 1; }, 5000));
    *gone = true;
    // The flag was raised before the step is released, so the run finds itself dropped as soon as
    // it resumes, although the details completed.
    dropped.detailsHeld->set(true);
    EXPECT_TRUE(::waitFor(std::move(run)).has_value());
    EXPECT_EQ(dropped.reads, 2);
    EXPECT_EQ(dropped.tmdbReloads, 0);
}
