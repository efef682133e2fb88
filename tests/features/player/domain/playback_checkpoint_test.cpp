/*
 * Checks when playback progress is saved and what happens to playback as the application changes
 * state. The policy weighs the age of the last local and remote writes and the distance moved
 * since; the coordinator runs an asynchronous save and merges requests that overlap; the lifecycle
 * function picks an action and a flag that marks a pause of its own for a later resume. Policy and
 * lifecycle depend on their arguments alone, while the coordinator tests run real 30 ms tasks to
 * their end.
 */
#include "features/player/domain/playback_checkpoint_coordinator.h"
#include "features/player/domain/playback_checkpoint_policy.h"
#include "features/player/domain/playback_lifecycle.h"

#include "task_wait.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

#include <memory>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QDateTime kNow(QDate(2026, 1, 15), QTime(20, 0), Qt::UTC);

// Turns ages into instants before kNow, with no age meaning no earlier write. The last saved
// position is fixed at 100 s, so moved is the signed distance from it.
CheckpointAction periodic(std::optional<std::chrono::milliseconds> sinceLocal,
                          std::optional<std::chrono::milliseconds> sinceRemote, std::chrono::milliseconds moved)
{
    const auto before = [](std::optional<std::chrono::milliseconds> ago) -> std::optional<QDateTime> {
        if (!ago)
            return std::nullopt;
        return kNow.addMSecs(-ago->count());
    };
    return PlaybackCheckpointPolicy::decide(before(sinceLocal), before(sinceRemote), 100s, kNow, 100s + moved,
                                            CheckpointTrigger::periodic);
}

} // namespace

TEST(PlaybackCheckpointPolicy, WritesLocallyEveryTenSecondsAndRemotelyEveryMinute)
{
    // An exit writes to both places even though the last writes are a second old and the position
    // has not changed.
    EXPECT_EQ(
        PlaybackCheckpointPolicy::decide(kNow.addSecs(-1), kNow.addSecs(-1), 100s, kNow, 100s, CheckpointTrigger::exit),
        (CheckpointAction{true, true, QStringLiteral("forced by exit")}));
    // Moving 5 s does not help while the last write is 9.9 s old; the interval has to reach the
    // full 10 s.
    EXPECT_EQ(periodic(9900ms, 9900ms, 5s).reason, QStringLiteral("unchanged"));
    EXPECT_EQ(periodic(10s, 30s, 1s), (CheckpointAction{true, false, QStringLiteral("periodic (local only)")}));
    EXPECT_EQ(periodic(10s, 60s, 1s), (CheckpointAction{true, true, QStringLiteral("periodic (local + remote)")}));
    // A missing remote write counts as due, and a step back of 2 s counts as movement just like
    // one forward.
    EXPECT_EQ(periodic(10s, std::nullopt, -2s),
              (CheckpointAction{true, true, QStringLiteral("periodic (local + remote)")}));
    // Movement under a second blocks the periodic write in either direction, however old the last
    // write is and even if there was none.
    EXPECT_EQ(periodic(60s, 60s, 900ms).reason, QStringLiteral("unchanged"));
    EXPECT_EQ(periodic(std::nullopt, std::nullopt, -900ms).reason, QStringLiteral("unchanged"));
    EXPECT_EQ(periodic(10s, 30s, 1s).toString(),
              QStringLiteral("CheckpointAction(local: true, remote: false, periodic (local only))"));
    EXPECT_EQ(PlaybackCheckpointPolicy::decide(std::nullopt, std::nullopt, std::nullopt, kNow, 0s,
                                               CheckpointTrigger::targetChanged)
                  .reason,
              QStringLiteral("forced by targetChanged"));
}

TEST(PlaybackCheckpointCoordinator, FoldsRequestsDuringARunIntoOneMoreRun)
{
    int runs = 0;
    int failures = 0;
    PlaybackCheckpointCoordinator coordinator(
        [&]() -> QCoro::Task<> {
            ++runs;
            co_await QCoro::sleepFor(30ms);
            // Read after the sleep, when runs still holds the number of the run in progress, so
            // only the first run fails.
            if (runs == 1)
                throw std::runtime_error("disk full");
        },
        [&](std::exception_ptr) { ++failures; });

    // The first request starts run 1, and the other three arrive during its 30 ms sleep and share
    // run 2. The failure of run 1 goes to the callback once and does not cancel run 2.
    QCoro::Task<> first = coordinator.request();
    QCoro::Task<> second = coordinator.request();
    QCoro::Task<> third = coordinator.request();
    QCoro::Task<> fourth = coordinator.request();
    ::waitFor(std::move(first));
    ::waitFor(std::move(second));
    ::waitFor(std::move(third));
    ::waitFor(std::move(fourth));
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(failures, 1);
    EXPECT_FALSE(coordinator.isRunning());
    ::waitFor(coordinator.request());
    // An idle coordinator starts a new run for a new request.
    EXPECT_EQ(runs, 3);
}

TEST(PlaybackCheckpointCoordinator, ARunInFlightOutlivesItsCoordinatorWithoutAFurtherRun)
{
    int runs = 0;
    int failures = 0;
    auto coordinator = std::make_unique<PlaybackCheckpointCoordinator>(
        [&]() -> QCoro::Task<> {
            ++runs;
            co_await QCoro::sleepFor(30ms);
            throw std::runtime_error("store closed");
        },
        [&](std::exception_ptr) { ++failures; });

    QCoro::Task<> first = coordinator->request();
    QCoro::Task<> folded = coordinator->request();
    // Destroys the coordinator while run 1 sleeps and a folded request waits for a second run.
    // Both tasks must still finish, the second run must not start, and the exception from run 1
    // must not reach the callback, so failures stays 0. The counters live in the test because the
    // run's lambda refers to them.
    coordinator.reset();
    ::waitFor(std::move(first));
    ::waitFor(std::move(folded));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(failures, 0);
}

TEST(PlaybackLifecycle, PausesInTheBackgroundAndResumesOnlyWhatItPaused)
{
    using State = ApplicationLifecycleState;
    using Action = PlaybackLifecycleAction;
    // The arguments are released, playing, paused by an earlier decision, suppressed, and the new
    // state. Hiding while playing sets the flag in the result, which comes back as the third
    // argument on resuming.
    EXPECT_EQ(resolvePlaybackLifecycleDecision(false, true, false, false, State::hidden),
              (PlaybackLifecycleDecision{Action::checkpointAndPause, true}));
    EXPECT_EQ(resolvePlaybackLifecycleDecision(false, false, true, false, State::resumed),
              (PlaybackLifecycleDecision{Action::resume, false}));
    // Nothing is playing here, so the position is saved but the flag stays false, and the resumed
    // state that follows starts nothing.
    EXPECT_EQ(resolvePlaybackLifecycleDecision(false, false, false, false, State::paused),
              (PlaybackLifecycleDecision{Action::checkpoint, false}));
    EXPECT_EQ(resolvePlaybackLifecycleDecision(false, false, false, false, State::resumed),
              (PlaybackLifecycleDecision{Action::none, false}));
    // Inactive alone, while playing, neither pauses nor arms the resume.
    EXPECT_EQ(resolvePlaybackLifecycleDecision(false, true, false, false, State::inactive),
              (PlaybackLifecycleDecision{Action::checkpoint, false}));
    // Each of the three conditions is enough to block the action, although playback is on and a
    // resume is pending; the pending resume is dropped as well.
    for (const auto &[released, suppressed, state] :
         {std::tuple{true, false, State::hidden}, std::tuple{false, true, State::hidden},
          std::tuple{false, false, State::detached}})
        EXPECT_EQ(resolvePlaybackLifecycleDecision(released, true, true, suppressed, state),
                  (PlaybackLifecycleDecision{Action::none, false}));
}
