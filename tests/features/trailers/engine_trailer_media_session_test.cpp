/*
 * Checks the media session that the adapter opens over a native player: the order of native calls,
 * a start that waits for the first frame, event delivery and disposal. A scripted native session
 * logs what it is told, while the tests drive the rest by releasing its frame gate, emitting its
 * signals or advancing a fake clock. Tasks that must stay pending go through a collecting
 * coroutine, and the others are waited for directly.
 */
#include "features/trailers/data/engine_trailer_media_adapter.h"

#include "fake_clock.h"
#include "support/trailers/fake_trailer_services.h"
#include "task_wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using namespace std::chrono_literals;

// A native session that records what the engine was told; the first frame comes when the test says.
class ScriptedNative final : public TrailerNativeMediaSession {
public:
    // Outlives the session, so a test can read it after a failed open.
    std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
    // Refers to the list that log owns, so it has to stay declared after log: members are
    // initialised in declaration order.
    QStringList &calls = *log;
    // Released with true when a frame is shown, and with false when the session goes away first.
    TrailerGate<bool> firstFrame;
    bool failAudio = false;
    bool failDispose = false;

    QCoro::Task<> open(QString url) override
    {
        calls << QStringLiteral("open ") + url;
        co_return;
    }
    QCoro::Task<> setAudioSource(QString url) override
    {
        // Throws before logging, so a failed audio source leaves no entry.
        if (failAudio)
            throw std::runtime_error("no audio");
        calls << QStringLiteral("audio ") + url;
        co_return;
    }
    QCoro::Task<> setVolume(double volume) override
    {
        calls << QStringLiteral("volume %1").arg(volume);
        co_return;
    }
    QCoro::Task<> disableLooping() override
    {
        calls << QStringLiteral("no loop");
        co_return;
    }
    QCoro::Task<> play() override
    {
        calls << QStringLiteral("play");
        // Playing is signalled inside play(), before any frame exists, which lets a test see
        // whether the session reports it too early.
        emit playingChanged(true);
        co_return;
    }
    QCoro::Task<> waitUntilFirstFrameRendered() override
    {
        const auto frame = firstFrame.outcome();
        // Disposal reaches a waiting start as this exception, which the session has to tell apart
        // from a real failure.
        if (!co_await frame)
            throw std::runtime_error("gone");
    }
    EngineVideoOutput *videoOutput() const override { return nullptr; }
    QCoro::Task<> dispose() override
    {
        calls << QStringLiteral("dispose");
        // Released before the possible throw, so a waiting start is freed even when disposal
        // fails.
        firstFrame.release(false);
        if (failDispose)
            throw std::runtime_error("dispose failed");
        co_return;
    }
};

class ScriptedFactory final : public TrailerNativeMediaFactory {
public:
    std::unique_ptr<TrailerNativeMediaSession> create() override
    {
        auto native = std::make_unique<ScriptedNative>();
        // Not owned: the caller of create() gets the native. Tests also read it after dispose,
        // while they still hold the session.
        last = native.get();
        return native;
    }
    ScriptedNative *last = nullptr;
};

struct Outcome {
    bool done = false;
    std::exception_ptr failure;
};

// Keeps an exception of any type for the test to inspect, and sets done either way.
QCoro::Task<> collect(QCoro::Task<> task, std::shared_ptr<Outcome> into)
{
    try {
        co_await std::move(task);
    } catch (...) {
        into->failure = std::current_exception();
    }
    into->done = true;
}

class TrailerSessionTest : public ::testing::Test {
protected:
    std::shared_ptr<TrailerMediaSession> open(std::optional<QString> audio = std::nullopt, double volume = 0.5)
    {
        TrailerMediaRequest request{QStringLiteral("http://h/v.mp4"), std::move(audio), volume};
        return ::waitFor(adapter.open(std::move(request)));
    }
    std::vector<TrailerPlaybackEvent> events;
    std::unique_ptr<TrailerEventSubscription> record(TrailerMediaSession &session)
    {
        return session.listen([this](const TrailerPlaybackEvent &event) { events.push_back(event); });
    }

    FakeClock clock;
    std::shared_ptr<ScriptedFactory> factory = std::make_shared<ScriptedFactory>();
    // Declared after the factory and the clock because it is built from both.
    EngineTrailerMediaAdapter adapter{factory, clock};
};

} // namespace

TEST_F(TrailerSessionTest, OpensPausedWithItsVolumeAndSeparateAudio)
{
    const auto session = open(QStringLiteral("http://h/a.m4a"));
    // The 0.5 becomes 50 on the native scale and is set before the address is opened. The list has
    // no "play", which is what opening paused means here.
    EXPECT_EQ(factory->last->calls, (QStringList{QStringLiteral("volume 50"), QStringLiteral("no loop"),
                                                 QStringLiteral("open http://h/v.mp4"), QStringLiteral("audio http://h/a.m4a")}));
    session->setVolume(1.5);
    session->setVolume(-0.2);
    // Values are clamped to 0..1 before scaling: 1.5 gives 100 and -0.2 gives 0. mid(4) skips the
    // four calls made by the open.
    EXPECT_EQ(factory->last->calls.mid(4), (QStringList{QStringLiteral("volume 100"), QStringLiteral("volume 0")}));
    ::waitFor(session->dispose());
}

TEST_F(TrailerSessionTest, AFailedOpenReleasesTheSessionAndReachesTheCaller)
{
    struct FailingFactory final : TrailerNativeMediaFactory {
        std::unique_ptr<TrailerNativeMediaSession> create() override
        {
            auto native = std::make_unique<ScriptedNative>();
            native->failAudio = true;
            // The failed open releases the native, so the test keeps its log and not a pointer to
            // it.
            calls = native->log;
            return native;
        }
        std::shared_ptr<QStringList> calls;
    };
    const auto failing = std::make_shared<FailingFactory>();
    EngineTrailerMediaAdapter failingAdapter(failing, clock);
    TrailerMediaRequest request{QStringLiteral("http://h/v.mp4"), QStringLiteral("http://h/a.m4a"), 1.0};
    EXPECT_THROW(::waitFor(failingAdapter.open(std::move(request))), std::runtime_error);
    EXPECT_EQ(failing->calls->last(), QStringLiteral("dispose"));
}

TEST_F(TrailerSessionTest, StartsOnceAndReportsReadyThenPlayingOnce)
{
    const auto session = open();
    const auto subscription = record(*session);
    const auto first = std::make_shared<Outcome>();
    const auto second = std::make_shared<Outcome>();
    QCoro::Task<> a = collect(session->play(), first);
    QCoro::Task<> b = collect(session->play(), second);
    // The native has already signalled playing, yet the session reports just Ready until a frame
    // is shown.
    EXPECT_EQ(events, (std::vector<TrailerPlaybackEvent>{TrailerPlaybackReady{}}));
    factory->last->firstFrame.release(true);
    ASSERT_TRUE(first->done && second->done);
    EXPECT_FALSE(first->failure || second->failure);
    EXPECT_EQ(events, (std::vector<TrailerPlaybackEvent>{TrailerPlaybackReady{}, TrailerPlaybackPlaying{}}));
    // The second play() joined the start in progress: one native call, and both callers end with
    // the same frame.
    EXPECT_EQ(factory->last->calls.count(QStringLiteral("play")), 1);
    ::waitFor(session->dispose());
}

TEST_F(TrailerSessionTest, AStartWithoutFirstFrameFailsAfterItsLimit)
{
    const auto session = open();
    const auto started = std::make_shared<Outcome>();
    QCoro::Task<> running = collect(session->play(), started);
    // The limit is 4000 ms: one millisecond short of it the start still waits, and the next one
    // ends it with a failure.
    clock.advance(3999ms);
    EXPECT_FALSE(started->done);
    clock.advance(1ms);
    ASSERT_TRUE(started->done);
    EXPECT_TRUE(started->failure);
    ::waitFor(session->dispose());
}

TEST_F(TrailerSessionTest, DisposeReleasesAWaitingStartAtOnceAndRunsOnce)
{
    const auto session = open();
    const auto subscription = record(*session);
    const auto started = std::make_shared<Outcome>();
    QCoro::Task<> running = collect(session->play(), started);
    ::waitFor(session->dispose());
    ::waitFor(session->dispose());
    ASSERT_TRUE(started->done);
    // The native wait threw when its gate was released with false, but a start cut short by
    // disposal ends quietly, without a Playing event.
    EXPECT_FALSE(started->failure);
    EXPECT_EQ(events, (std::vector<TrailerPlaybackEvent>{TrailerPlaybackReady{}}));
    EXPECT_EQ(factory->last->calls.count(QStringLiteral("dispose")), 1);
    // After disposal a volume change must not reach the native, where it would be logged as
    // "volume 100".
    session->setVolume(1.0);
    EXPECT_FALSE(factory->last->calls.contains(QStringLiteral("volume 100")));
}

TEST_F(TrailerSessionTest, EngineEventsBeforeAnyListenerReachTheFirstOne)
{
    const auto session = open();
    emit factory->last->errorReported(QStringLiteral("first"));
    emit factory->last->errorReported(QStringLiteral("second"));
    const auto subscription = record(*session);
    // Both errors came before anyone listened. The first is kept and handed over while
    // subscribing, and the second adds nothing.
    EXPECT_EQ(events, (std::vector<TrailerPlaybackEvent>{TrailerPlaybackError{QStringLiteral("first")}}));
    emit factory->last->completedChanged(true);
    EXPECT_EQ(events.back(), TrailerPlaybackEvent(TrailerPlaybackCompleted{}));
    ::waitFor(session->dispose());
}

TEST_F(TrailerSessionTest, DisposeReportsTheNativeFailureAfterEveryStep)
{
    const auto session = open();
    factory->last->failDispose = true;
    // The failure reaches the caller only after the session has let go of the native's signals, so
    // the late error below finds no way to a new listener.
    EXPECT_THROW(::waitFor(session->dispose()), std::runtime_error);
    const auto subscription = record(*session);
    emit factory->last->errorReported(QStringLiteral("late"));
    EXPECT_TRUE(events.empty());
}
