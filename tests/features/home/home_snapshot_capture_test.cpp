/*
 * Drives the capture with a hand-advanced clock and a real repository on the test database. Inputs
 * passed to setInputs() start a two-second wait, after which the candidate is evaluated and, if
 * accepted, written; the outcome arrives through the captured signal. Tests therefore advance the
 * clock first, then wait for results, and only then read what was stored.
 */
#include "features/home/providers/home_snapshot_capture.h"

#include "features/home/data/home_snapshot_repository.h"
#include "features/home/home_snapshot_fixture.h"
#include "features/playlist/data/repository_database_fixture.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

class HomeSnapshotCaptureTest : public RepositoryDatabaseTest {
protected:
    HomeSnapshotCaptureTest()
    {
        clock.setNow(QDateTime(QDate(2026, 5, 1), QTime(20, 0), Qt::UTC));
        QObject::connect(&capture, &HomeSnapshotCapture::captured, [this](const HomeSnapshotCaptureResult &result) { results.push_back(result); });
    }

    // The smallest inputs that pass: every rail is loaded, but only popularMovies holds a card.
    // The movie name also becomes the spotlight title, which tells the tests whose write was
    // stored.
    HomeSnapshotCaptureInputs inputs(const QString &firstMovie = QStringLiteral("Dune")) const
    {
        HomeSnapshotCaptureInputs in;
        in.profileId = profileId;
        const Channel movie = homeMovie(1, firstMovie);
        in.spotlight = spotlightOf(movie);
        for (const HomeRailKey key : kHomeRailKeys)
            in.outcomes.append(HomeSectionOutcome::loaded(key, key == HomeRailKey::popularMovies ? QList{channelCard(movie)} : QList<HomeRailItemSnapshot>{}));
        return in;
    }
    // Advancing the clock only ends the wait; the result comes in later, so the event loop has to
    // run, here for up to 5000 ms of real time.
    bool waitForResults(std::size_t n) { return QTest::qWaitFor([&] { return results.size() >= n; }, 5000); }
    std::optional<HomeSnapshot> stored() { return ::waitFor(HomeSnapshotRepository(*db).read(profileId)); }

    // Declared before capture, which is constructed from it.
    HomeSnapshotRepository repository{*db};
    HomeSnapshotCapture capture{repository, clock};
    std::vector<HomeSnapshotCaptureResult> results;
};

} // namespace

TEST_F(HomeSnapshotCaptureTest, WritesOnlyAfterTheInputsAreStillForTwoSeconds)
{
    capture.setInputs(inputs(QStringLiteral("First")));
    clock.advance(1900ms);
    capture.setInputs(inputs(QStringLiteral("Second")));
    // 3800 ms have passed since the first inputs but only 1900 ms since the second, so nothing is
    // due yet. The next 100 ms complete the two seconds.
    clock.advance(1900ms);
    EXPECT_EQ(clock.timerCount(), 1u) << "each change restarts the one wait";
    EXPECT_FALSE(stored().has_value());

    clock.advance(100ms);
    ASSERT_TRUE(waitForResults(1));
    EXPECT_EQ(results.at(0).state, HomeSnapshotCaptureState::written);
    EXPECT_EQ(stored()->spotlight->title, QStringLiteral("Second"));
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(HomeSnapshotCaptureTest, WaitsWithoutAProfileOrWhileARequiredRailFirstLoads)
{
    HomeSnapshotCaptureInputs loading = inputs();
    loading.requiredRailLoading = true;
    capture.setInputs(loading);
    EXPECT_EQ(clock.timerCount(), 0u);
    HomeSnapshotCaptureInputs noProfile = inputs();
    // Profile id 0 stands for no profile; as with a loading required rail, no timer is started.
    noProfile.profileId = 0;
    capture.setInputs(noProfile);
    EXPECT_EQ(clock.timerCount(), 0u);
    EXPECT_EQ(capture.result().state, HomeSnapshotCaptureState::waiting);
}

TEST_F(HomeSnapshotCaptureTest, RejectedCaptureLeavesTheStoredSnapshot)
{
    capture.setInputs(inputs(QStringLiteral("Kept")));
    clock.advance(2s);
    ASSERT_TRUE(waitForResults(1));

    HomeSnapshotCaptureInputs failing = inputs(QStringLiteral("Lost"));
    // Appended after the loaded outcome for the same rail, this one replaces it and makes a
    // required rail fail.
    failing.outcomes.append(HomeSectionOutcome::failed(HomeRailKey::popularSeries));
    capture.setInputs(failing);
    clock.advance(2s);
    ASSERT_TRUE(waitForResults(2));
    EXPECT_EQ(results.at(1), (HomeSnapshotCaptureResult{HomeSnapshotCaptureState::rejected, HomeSnapshotRejection::requiredSectionFailed}));
    EXPECT_EQ(stored()->spotlight->title, QStringLiteral("Kept"));
}

TEST_F(HomeSnapshotCaptureTest, FailedWriteIsReportedAsFailed)
{
    // The trigger aborts each insert into the table, so acceptable inputs get as far as the write
    // and fail there.
    execute(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON home_snapshots BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
    capture.setInputs(inputs());
    clock.advance(2s);
    ASSERT_TRUE(waitForResults(1));
    EXPECT_EQ(results.at(0).state, HomeSnapshotCaptureState::writeFailed);
}
