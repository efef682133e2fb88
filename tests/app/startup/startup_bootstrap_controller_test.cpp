/*
 * Drives StartupBootstrapController through its runs against FakeStartupServices and a clock moved
 * by hand, then checks the phases, the snapshot and the start-up gate. start() builds a controller
 * whose run is queued, so the tests let the event loop turn with settleUntil before they look.
 * Time limits are tested from both sides: advance to just before, settle, check that nothing
 * happened, then take the last step. The final two tests check the failure and refresh rules
 * directly, without a controller.
 */
#include "app/startup/startup_bootstrap_controller.h"

#include "app/startup/startup_failure_rules.h"
#include "core/errors/http_client_error.h"
#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/services/perf_trace.h"
#include "core/services/qt_message_recorder.h"
#include "fake_startup_services.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A report for playlist 7, the id that the fixture's source and plan use too. Not fresh means that
// materialisation has to block, while hasPlaylists and isReady stay true in both cases.
StartupReadinessReport reportWith(bool fresh, bool firstRun)
{
    StartupReadinessReport report;
    report.hasPlaylists = true;
    report.isReady = true;
    report.isFresh = fresh;
    report.requiresBlockingMaterialization = !fresh;
    report.isFirstRun = firstRun;
    report.playlists = {{7, QStringLiteral("Demo"), QStringLiteral("M3U"), true, fresh}};
    return report;
}

class StartupBootstrapTest : public ::testing::Test {
protected:
    StartupBootstrapTest()
    {
        // The gate state is static and an earlier test may have ended with a closed gate; without
        // this reset that state would leak into the next test.
        StartupGateRuntime::applyState(StartupGateState::released());
        services.sources = {Playlist{.id = 7, .name = QStringLiteral("Demo"), .type = QStringLiteral("M3U")}};
        services.plan.playlists = {{7, QStringLiteral("Demo"), QStringLiteral("M3U"), 4}};
        // Still stale after the sync, so a run that gets this far has to materialise.
        services.syncedReport = reportWith(false, false);
    }

    void start(qint64 profileId = 3)
    {
        // The new controller is built before the assignment destroys the old one, so for a moment
        // two share the services.
        controller = std::make_unique<StartupBootstrapController>(
            services, profileId, [this](const StartupGateState &state) { gates.append(state); });
        // Connecting after construction misses nothing, because the run starts from the event
        // loop: the first phase, auditingLocal, is still recorded. The controller is also the
        // context object, so the connection ends with it.
        QObject::connect(controller.get(), &StartupBootstrapController::snapshotChanged, controller.get(),
                         [this] { snapshots.append(controller->snapshot()); });
    }
    // Lets the queued start and every continuation run.
    void settle() { QTest::qWait(20); }
    // Waits up to 5 s of real time; the fake clock does not move meanwhile, so the test has to
    // advance it for any delay.
    bool settleUntil(const std::function<bool()> &condition) { return QTest::qWaitFor(condition, 5000); }

    const StartupProgressSnapshot &now() const { return controller->snapshot(); }
    // Folds neighbouring snapshots of the same phase into one, since a phase may publish several.
    // A phase that comes back after another is listed again.
    QList<StartupPhase> phases() const
    {
        QList<StartupPhase> seen;
        for (const StartupProgressSnapshot &snapshot : snapshots)
            if (seen.isEmpty() || seen.constLast() != snapshot.phase)
                seen.append(snapshot.phase);
        return seen;
    }

    // Declared before the controller and therefore destroyed after it, so a run that still waits
    // at the end of a test does not lose the services under it.
    FakeStartupServices services;
    std::unique_ptr<StartupBootstrapController> controller;
    QList<StartupProgressSnapshot> snapshots;
    QList<StartupGateState> gates;
};

} // namespace

TEST_F(StartupBootstrapTest, LocalContentOpensAtOnceAndRefreshesInTheBackgroundThirtySecondsLater)
{
    struct Case {
        bool fresh;
        QString path;
    };
    for (const Case &c : {Case{true, QString()}, Case{false, QStringLiteral("stale")}}) {
        SCOPED_TRACE(c.fresh ? "fresh" : "stale");
        services.hasLocal = true;
        services.initialReport = reportWith(c.fresh, false);
        // The services live across both cases, so the refresh counted in the fresh case must not
        // reach the stale one.
        services.syncOnLoginCalls = 0;
        snapshots.clear();
        start();
        ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::ready; }));
        EXPECT_FALSE(now().isBlocking);
        EXPECT_TRUE(now().hasUsableLocalCatalog);
        EXPECT_EQ(now().isUsingFreshLocalCache, c.fresh);
        EXPECT_EQ(now().detail.has_value(), !c.fresh) << "a stale catalogue says that the update goes on";
        EXPECT_EQ(services.startupSyncCalls, 0) << "nothing waits for the network";
        // The stale catalogue passes through usingFreshLocalCache as well; the difference shows in
        // isUsingFreshLocalCache and the detail.
        EXPECT_EQ(phases(), (QList<StartupPhase>{StartupPhase::auditingLocal, StartupPhase::usingFreshLocalCache,
                                                 StartupPhase::finalizingLocal, StartupPhase::ready}));
        EXPECT_FALSE(StartupGateRuntime::isBlocking());
        ASSERT_FALSE(gates.isEmpty());
        EXPECT_FALSE(gates.constLast().isBlocking);

        services.clock_.advance(29s);
        // Gives a refresh that came too early the chance to run; without it the check for 0 calls
        // would prove nothing.
        settle();
        EXPECT_EQ(services.syncOnLoginCalls, 0);
        services.clock_.advance(1s);
        ASSERT_TRUE(settleUntil([&] { return services.syncOnLoginCalls == 1; })) << "the background refresh runs after 30 s";
    }
}

TEST_F(StartupBootstrapTest, AnEmptyProfileBlocksUntilTheSyncAndTheMaterialisationHaveRun)
{
    services.initialReport = reportWith(false, true);
    services.materializationEvents = {{StartupPhase::materializingLive, 1, 4},
                                      {StartupPhase::materializingMovies, 3, 0},
                                      {StartupPhase::materializingSeries, 4, 4}};
    start();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::syncingCloudState; }));
    settle();
    EXPECT_TRUE(now().isBlocking);
    EXPECT_TRUE(now().isFirstRun);
    EXPECT_TRUE(StartupGateRuntime::isBlocking()) << "background work waits for the sync";
    ASSERT_EQ(now().playlistStatuses.size(), 1);
    EXPECT_EQ(now().playlistStatuses.constFirst().status, StartupPlaylistRunStatus::pending);

    // Completing the sync also switches the fake to syncedReport, which is stale, so the run goes
    // on to planning.
    services.startupSync->complete(true);
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::ready; }));
    EXPECT_FALSE(now().isBlocking);
    EXPECT_EQ(phases(), (QList<StartupPhase>{StartupPhase::auditingLocal, StartupPhase::syncingCloudState,
                                             StartupPhase::planningMaterialization, StartupPhase::materializingLive,
                                             StartupPhase::materializingMovies, StartupPhase::materializingSeries,
                                             StartupPhase::finalizingLocal, StartupPhase::ready}));
    // Packs both numbers into one: 1 of 4 gives 14, 3 with a total of 0 gives 34 because the 4
    // planned units stay in place, and 4 of 4 gives 44. The range test relies on the order of the
    // StartupPhase values.
    QList<int> units;
    for (const StartupProgressSnapshot &snapshot : snapshots)
        if (snapshot.phase >= StartupPhase::materializingLive && snapshot.phase <= StartupPhase::materializingSeries)
            units.append(snapshot.completedUnits * 10 + snapshot.totalUnits);
    EXPECT_EQ(units, (QList<int>{14, 34, 44})) << "a report without a total keeps the planned one";
    ASSERT_EQ(now().playlistStatuses.size(), 1);
    // The last report said running with 4 of 4; the controller itself turns that into completed.
    EXPECT_EQ(now().playlistStatuses.constFirst().status, StartupPlaylistRunStatus::completed);
    EXPECT_EQ(now().playlistStatuses.constFirst().completedUnits, 4);
    EXPECT_EQ(services.materializations, 1);
    EXPECT_TRUE(settleUntil([&] { return services.loaderStarts == 1; }));
    EXPECT_FALSE(StartupGateRuntime::isBlocking());
}

TEST_F(StartupBootstrapTest, ADownServerEndsInTheErrorStateAndARetryAfterRecoveryOpens)
{
    services.initialReport = reportWith(false, true);
    services.health = {.playlistId = 7, .playlistName = QStringLiteral("Demo"), .healthy = false, .statusCode = 503,
                       .message = QStringLiteral("the portal answers 503")};
    start();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::error; })) << startupPhaseName(now().phase).toStdString();
    EXPECT_TRUE(now().isBlocking);
    EXPECT_EQ(now().errorMessage, QStringLiteral("Demo: the portal answers 503"));
    EXPECT_TRUE(StartupGateRuntime::isBlocking());
    // The health check stops the run before a sync is asked for.
    EXPECT_EQ(services.startupSyncCalls, 0);

    services.health.healthy = true;
    // The sync must be complete, or the new run would stop in syncingCloudState waiting for it.
    services.startupSync->complete(true);
    controller->retry();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::ready; }));
    EXPECT_FALSE(now().isBlocking);
    EXPECT_FALSE(now().errorMessage) << "a new run starts from clean values";
    EXPECT_FALSE(StartupGateRuntime::isBlocking());
}

TEST_F(StartupBootstrapTest, AFailureOfAnotherSourceThanTheActiveOneDoesNotStopTheRun)
{
    services.initialReport = reportWith(false, true);
    // Source 99 is not the profile's source 7, so its bad health is ignored and the run reaches
    // the sync.
    services.health = {.playlistId = 99, .healthy = false};
    start();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::syncingCloudState; }));
}

TEST_F(StartupBootstrapTest, TransientFailuresAreRetriedTwiceThenFallBackWithoutBlocking)
{
    struct Case {
        const char *name;
        std::vector<std::exception_ptr> failures;
        // Counts the waits before the run ends, not the failures: three refusals use up two
        // retries and the third falls back, while a receive time-out goes straight to the
        // fallback.
        int retries;
    };
    const auto refused = [] {
        return std::make_exception_ptr(HttpClientError(HttpClientErrorType::connectionError, QUrl(QStringLiteral("http://p.test"))));
    };
    const auto receiveTimeout = [] {
        return std::make_exception_ptr(HttpClientError(HttpClientErrorType::receiveTimeout, QUrl(QStringLiteral("http://p.test"))));
    };
    const std::vector<Case> cases = {
        {"three refusals", {refused(), refused(), refused()}, 2},
        {"one receive time-out", {receiveTimeout()}, 0},
        {"one refusal, then it answers", {refused()}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        services.initialReport = reportWith(false, true);
        services.assessFailures.assign(c.failures.begin(), c.failures.end());
        // A new sync, completed in advance, so the run does not wait for the cloud.
        services.resetSync();
        services.startupSync->complete(true);
        snapshots.clear();
        start();
        for (int retry = 0; retry < c.retries; ++retry) {
            // The headline depends on the language in use, so either text counts.
            ASSERT_TRUE(settleUntil([&] { return now().headline == QStringLiteral("Unstable connection...") ||
                                                 now().headline == QStringLiteral("Connexion instable..."); }));
            EXPECT_TRUE(now().isBlocking);
            EXPECT_TRUE(StartupGateRuntime::isBlocking()) << "the gate stays closed during the retry's wait";
            // Stops 1 ms short of the delay: 1999 ms for the first retry, 4999 ms for the second.
            // The last millisecond below then has to start the run.
            services.clock_.advance(startupRetryDelayForAttempt(retry + 1) - 1ms);
            settle();
            EXPECT_EQ(now().phase, StartupPhase::syncingCloudState) << "no run before the delay";
            services.clock_.advance(1ms);
            // Lets the new run replace the old headline; otherwise the next pass could match the
            // one from this wait and advance the clock too early.
            settle();
        }
        ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::ready; }));
        EXPECT_FALSE(now().isBlocking);
        EXPECT_FALSE(StartupGateRuntime::isBlocking());
    }
}

TEST_F(StartupBootstrapTest, AFailureInsideTheTransientFallbackEndsInTheErrorStateAndRetryOpens)
{
    services.initialReport = reportWith(false, true);
    services.assessFailures.push_back(
        std::make_exception_ptr(HttpClientError(HttpClientErrorType::receiveTimeout, QUrl(QStringLiteral("http://p.test")))));
    // The first look (before the readiness check) answers; the fallback's own look fails.
    services.localContentFailures = {nullptr, std::make_exception_ptr(std::runtime_error("SQLite: database is locked"))};
    services.startupSync->complete(true);
    start();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::error; })) << startupPhaseName(now().phase).toStdString();
    EXPECT_EQ(now().errorMessage, QStringLiteral("SQLite: database is locked"));
    EXPECT_TRUE(now().isBlocking);
    EXPECT_TRUE(StartupGateRuntime::isBlocking());

    // Both failure queues are used up and the sync is complete, so the second run meets no
    // obstacle.
    controller->retry();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::ready; }));
    EXPECT_FALSE(StartupGateRuntime::isBlocking());
}

TEST_F(StartupBootstrapTest, OtherFailuresStopInTheErrorStateWithTheirText)
{
    // This text does not point to the network, so the failure is not transient: there is no retry
    // and no fallback, and the text is shown as it is.
    services.assessFailures.push_back(std::make_exception_ptr(std::runtime_error("SQLite: disk I/O error")));
    start();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::error; }));
    EXPECT_EQ(now().errorMessage, QStringLiteral("SQLite: disk I/O error"));
    EXPECT_TRUE(now().isBlocking);
}

TEST_F(StartupBootstrapTest, ASyncBeyondItsBudgetOpensTheHomeAndLetsTheSyncGoOn)
{
    services.initialReport = reportWith(false, true);
    start();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::syncingCloudState; }));
    // The sync is never completed here: 179 s leave the run blocked, and the next second reaches
    // the budget of 180 s.
    services.clock_.advance(179s);
    settle();
    EXPECT_TRUE(now().isBlocking);
    services.clock_.advance(1s);
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::ready; }));
    EXPECT_FALSE(now().isBlocking);
    EXPECT_EQ(now().detail.has_value(), true);
    EXPECT_FALSE(StartupGateRuntime::isBlocking());
}

TEST_F(StartupBootstrapTest, WithoutSignInOrProfileTheHomeOpensAtOnce)
{
    for (const bool signedIn : {false, true}) {
        services.signedIn = signedIn;
        // Each pass lacks one thing: first the sign-in, with profile 3, then the profile, where 0
        // stands for none.
        start(signedIn ? 0 : 3);
        ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::ready; }));
        EXPECT_FALSE(now().isBlocking);
        EXPECT_EQ(services.startupSyncCalls, 0);
    }
}

TEST_F(StartupBootstrapTest, TheHomePreparationTraceEndsWithWhatTheHomeReadinessFound)
{
    PerfTrace::setEnabled(true);
    QtMessageRecorder console;
    services.hasLocal = true;
    services.initialReport = reportWith(true, false);
    services.homeReadiness = {.featuredId = 42,
                              .popularMoviesCount = 12,
                              .movieTitleCount = 9,
                              .fromSnapshot = true,
                              .readyRails = {QStringLiteral("featured"), QStringLiteral("popularMovies")},
                              .pendingRails = {QStringLiteral("popularSeries")},
                              .timedOut = true,
                              .waitedMs = 10000};
    start();
    const auto ended = [&] { return console.lines().filter(QStringLiteral("[PERF][STARTUP][HOME_READY_PREP] END")); };
    // Kept in a variable so that tracing, a global switch, is turned off before ASSERT_TRUE can
    // leave the test.
    const bool traced = settleUntil([&] { return !ended().isEmpty(); });
    PerfTrace::setEnabled(false);
    ASSERT_TRUE(traced);
    const QString line = ended().constFirst();
    // The pendingRails appear in the trace as timedOutRails.
    for (const char *field : {"featuredId=42", "popularMoviesCount=12", "movieTitleCount=9", "readyRails=featured,popularMovies",
                              "timedOutRails=popularSeries", "timedOut=true", "waitedMs=10000", "fromSnapshot=true"})
        EXPECT_TRUE(line.contains(QLatin1String(field))) << field << " in " << line.toStdString();
}

TEST_F(StartupBootstrapTest, AControllerEndedDuringAWaitWritesNothingAndReleasesTheGate)
{
    services.initialReport = reportWith(false, true);
    start();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::syncingCloudState; }));
    EXPECT_TRUE(StartupGateRuntime::isBlocking());
    // Taken before the reset: the destructor releases the gate through StartupGateRuntime and must
    // not call the test's gate callback.
    const qsizetype gatesBefore = gates.size();
    controller.reset();
    EXPECT_FALSE(StartupGateRuntime::isBlocking()) << "nobody waits for a run that will not end";
    // Wakes whatever still waits on the sync after the controller is gone; it must not report a
    // gate state.
    services.startupSync->complete(true);
    settle();
    EXPECT_EQ(gates.size(), gatesBefore);
}

TEST_F(StartupBootstrapTest, TheControllerOfTheProfileLeftDoesNotTakeTheNextOnesHomeReloadWithIt)
{
    // A profile switch makes the next profile's controller before the last one goes.
    start(3);
    // The services hold one callback slot, and this constructor overwrites what the first
    // controller put there. When the first goes it must leave the slot alone, or the popular scans
    // would no longer refresh the home.
    auto next = std::make_unique<StartupBootstrapController>(services, 4, [](const StartupGateState &) {});
    controller.reset();
    ASSERT_TRUE(services.popularScansCallback) << "the popular scans still reload the home";
    services.popularScansCallback();
    EXPECT_EQ(services.homeRailRefreshes, 1);
    next.reset();
    if (services.popularScansCallback)
        services.popularScansCallback();
    EXPECT_EQ(services.homeRailRefreshes, 1) << "once every controller went, nothing reloads";
}

TEST_F(StartupBootstrapTest, ReturningToTheForegroundInTheErrorStateRetriesAtMostOncePerFourSeconds)
{
    services.assessFailures.push_back(std::make_exception_ptr(std::runtime_error("broken")));
    start();
    ASSERT_TRUE(settleUntil([&] { return now().phase == StartupPhase::error; }));
    // The queue shows how many runs took place, since each run takes one entry: after the first
    // resume one entry remains, and it goes once 3 s + 1 s have passed. These errors are not
    // transient, so no automatic retry takes an entry.
    services.assessFailures.push_back(std::make_exception_ptr(std::runtime_error("still broken")));
    services.assessFailures.push_back(std::make_exception_ptr(std::runtime_error("never reached")));
    controller->retryOnResumeIfNeeded();
    ASSERT_TRUE(settleUntil([&] { return now().errorMessage == QStringLiteral("still broken"); }));
    services.clock_.advance(3s);
    controller->retryOnResumeIfNeeded();
    settle();
    EXPECT_EQ(services.assessFailures.size(), 1u) << "a second resume within 4 s does nothing";
    services.clock_.advance(1s);
    controller->retryOnResumeIfNeeded();
    EXPECT_TRUE(settleUntil([&] { return services.assessFailures.empty(); }));
}

TEST(StartupFailureRules, TransientFailuresAndTimeOutsAreToldApart)
{
    const QUrl url(QStringLiteral("http://p.test"));
    struct Case {
        const char *name;
        std::exception_ptr error;
        bool transient;
        bool timeout;
    };
    // The two answers are separate: a connect time-out is transient without counting as a
    // time-out. For responses the status decides: 502 is transient and 404 is not, and an unknown
    // error stops being transient once it has a status (418). Plain exceptions are judged by their
    // words.
    const std::vector<Case> cases = {
        {"provider time-out", std::make_exception_ptr(PlaylistProviderTimeoutException(std::chrono::milliseconds(5000))), true, true},
        {"receive time-out", std::make_exception_ptr(HttpClientError(HttpClientErrorType::receiveTimeout, url)), true, true},
        {"connect time-out", std::make_exception_ptr(HttpClientError(HttpClientErrorType::connectionTimeout, url)), true, false},
        {"server error", std::make_exception_ptr(HttpClientError(HttpClientErrorType::badResponse, url, 502)), true, false},
        {"client error", std::make_exception_ptr(HttpClientError(HttpClientErrorType::badResponse, url, 404)), false, false},
        {"unknown without response", std::make_exception_ptr(HttpClientError(HttpClientErrorType::unknown, url)), true, false},
        {"unknown with a response", std::make_exception_ptr(HttpClientError(HttpClientErrorType::unknown, url, 418)), false, false},
        {"words of a network failure", std::make_exception_ptr(std::runtime_error("Failed host lookup: p.test")), true, false},
        {"a database failure", std::make_exception_ptr(std::runtime_error("no such table: channels")), false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isTransientStartupFailure(c.error), c.transient);
        EXPECT_EQ(isStartupTimeoutFailure(c.error), c.timeout);
    }
    EXPECT_EQ(startupRetryDelayForAttempt(1), 2s);
    EXPECT_EQ(startupRetryDelayForAttempt(2), 5s);
    // Attempts past the second keep the 5 s delay.
    EXPECT_EQ(startupRetryDelayForAttempt(7), 5s);
}

TEST(StartupFailureRules, ARecentSuccessfulSyncCoversTheBackgroundRefresh)
{
    const QDateTime now(QDate(2026, 1, 15), QTime(12, 0));
    // This is 1 ms inside the window of 120 s; exactly 120 s is already outside, as the next check
    // shows.
    SyncState state{SyncStatus::success, std::nullopt, now.addMSecs(-119999), std::nullopt};
    EXPECT_TRUE(startupBackgroundRefreshCoveredByRecentSync(now, state));
    state.lastSyncTime = now.addSecs(-120);
    EXPECT_FALSE(startupBackgroundRefreshCoveredByRecentSync(now, state));
    // The time is as recent as can be, but a failed sync does not count.
    state = {SyncStatus::error, std::nullopt, now, std::nullopt};
    EXPECT_FALSE(startupBackgroundRefreshCoveredByRecentSync(now, state));
}
