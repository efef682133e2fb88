// The player screen's state without a view, over a scripted engine: what outlives the screen (a start
// attempt waiting on the engine, a checkpoint save, when the screen goes) and what the leave step leaves
// behind, a restart of the channel left among it.
#include "core/config/feature_flags.h"
#include "features/player/data/player_progress_stores.h"
#include "features/player/domain/player_settings.h"
#include "features/player/domain/stream/stream_request_rules.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_progress.h"
#include "features/player/presentation/screen/player_recovery.h"

#include "fake_clock.h"
#include "features/player/providers/fake_player_environment.h"
#include "features/tv/data/scripted_player_backend.h"

#include <QSignalSpy>
#include <QTest>

#include <deque>

#include <gtest/gtest.h>

namespace {

// Each save waits until the test lets it end.
class HeldHistoryStore final : public PlayerHistoryStore {
public:
    QCoro::Task<> saveProgress(HistoryProgressWrite write) override
    {
        saved.append(write);
        const SharedOutcome<bool> answer = held.emplace_back();
        co_await answer;
    }
    QCoro::Task<std::optional<ResumeProgress>> getProgress(QString, QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<> removeFromHistory(QString, QString, QString) override { co_return; }
    QCoro::Task<> removeSeriesEpisodesFromProgress(QString, qint64) override { co_return; }

    QList<HistoryProgressWrite> saved;
    std::deque<SharedOutcome<bool>> held;
};

Channel liveChannel(QString streamUrl = QStringLiteral("http://127.0.0.1:9/relay/orvik"))
{
    Channel channel;
    channel.id = 7;
    channel.playlistId = 1;
    channel.name = QStringLiteral("Orvik Relay");
    channel.group = QStringLiteral("News");
    channel.streamUrl = std::move(streamUrl);
    return channel;
}

class PlayerScreenLifetimeTest : public ::testing::Test {
protected:
    // The audio passthrough check of a started screen may still sleep its 400 ms when the test ends; at
    // its next wake it finds the screen gone and ends, so the test waits for that wake.
    void TearDown() override { QTest::qWait(500); }

    // A screen on a live channel whose engine is `backend` (owned by the screen's engine from then on).
    std::unique_ptr<EnginePlayerScreenState> startedScreen(Channel channel = liveChannel(),
                                                           std::function<void(PlayerServices &)> adjust = {})
    {
        PlayerServices services;
        services.environment = &environment;
        if (adjust)
            adjust(services);
        // An engine made again for a restart writes its commands beside the first one's.
        services.engineFactory = [this] {
            ++enginesMade;
            if (!backendSlot) {
                backendSlot = std::make_unique<ScriptedPlayerBackend>();
                backendSlot->commands = backend.commands;
            }
            return std::make_unique<Player>(std::move(backendSlot));
        };
        PlayerRouteInputs inputs;
        inputs.channel = std::move(channel);
        auto screen = std::make_unique<EnginePlayerScreenState>(services, inputs);
        screen->start();
        return screen;
    }

    // Once the engine opened the stream, it plays: the screen's start steps wake on `clock`.
    bool playsOnTheClock(const EnginePlayerScreenState &screen, FakeClock &clock)
    {
        if (!QTest::qWaitFor([&] { return !backend.opened.isEmpty(); }, 10000))
            return false;
        backend.startPlaying();
        return QTest::qWaitFor(
            [&] {
                clock.advance(std::chrono::milliseconds(50));
                return !screen.loading();
            },
            10000);
    }

    FakePlayerEnvironment environment;
    int enginesMade = 0;
    std::unique_ptr<ScriptedPlayerBackend> backendSlot = std::make_unique<ScriptedPlayerBackend>();
    ScriptedPlayerBackend &backend = *backendSlot;
};

} // namespace

TEST_F(PlayerScreenLifetimeTest, AttemptWaitingOnTheEngineWhenTheScreenGoesEndsThere)
{
    backend.heldProperties = {QStringLiteral("stream-lavf-o")};
    const std::shared_ptr<QStringList> commands = backend.commands;
    std::unique_ptr<EnginePlayerScreenState> screen = startedScreen();
    // Set once for the engine as a whole when the screen starts, then once for the attempt's stream.
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands->count(QStringLiteral("set stream-lavf-o")) == 1; }, 10000));
    backend.takeHeldSet()->set(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands->count(QStringLiteral("set stream-lavf-o")) == 2; }, 10000));
    std::optional<SharedOutcome<bool>> held = backend.takeHeldSet();
    ASSERT_TRUE(held.has_value());

    // The route closes the screen meanwhile; its engine is released on the next turn of the loop.
    screen.reset();
    QTest::qWait(50);
    const QStringList before = *commands;
    held->set(true);
    QTest::qWait(100);

    // Neither the next stream property nor the open reach an engine: the attempt ended with its screen.
    EXPECT_EQ(*commands, before);
    EXPECT_FALSE(before.join(u',').contains(QStringLiteral("open "))) << before.join(u',').toStdString();
}

TEST_F(PlayerScreenLifetimeTest, LeavingReloadsTheWatchViewsAndTheRecentChannelsAndClosesSilently)
{
    backend.openAnswersAtOnce = true;
    std::unique_ptr<EnginePlayerScreenState> screen = startedScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.opened.isEmpty(); }, 10000));
    backend.startPlaying();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->loading(); }, 10000));

    QSignalSpy closed(screen.get(), &EnginePlayerScreenState::closeRequested);
    screen->goBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 10000));
    EXPECT_EQ(environment.recentChannelReloads, 1);
    EXPECT_EQ(environment.watchViewReloads, 1);
    EXPECT_EQ(backend.disposals, 1);
    EXPECT_FALSE(screen->hasError());
}

TEST_F(PlayerScreenLifetimeTest, LeavingWhileTheStreamOpensShowsNoErrorOnTheClosingScreen)
{
    std::unique_ptr<EnginePlayerScreenState> screen = startedScreen();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.opened.isEmpty(); }, 10000));

    // The leave disposes the engine, which fails the open still waiting on it.
    QSignalSpy closed(screen.get(), &EnginePlayerScreenState::closeRequested);
    screen->goBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 10000));
    QTest::qWait(100);
    EXPECT_FALSE(screen->hasError());
    EXPECT_EQ(environment.recentChannelReloads, 1);
}

TEST_F(PlayerScreenLifetimeTest, TheFirstAttemptsStreamPropertiesFollowTheEngineWideOnes)
{
    // The engine-wide cache setting is slow to be taken; the stream's own properties wait for it.
    backend.heldProperties = {QStringLiteral("cache")};
    backend.openAnswersAtOnce = true;
    const QString xtreamLive = QStringLiteral("http://127.0.0.1:9/live/viewer/secret/42.ts");
    std::unique_ptr<EnginePlayerScreenState> screen = startedScreen(liveChannel(xtreamLive));
    ASSERT_TRUE(QTest::qWaitFor([&] { return backend.commands->contains(QStringLiteral("set cache")); }, 10000));
    QTest::qWait(100);
    EXPECT_TRUE(backend.opened.isEmpty());
    backend.takeHeldSet()->set(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !backend.opened.isEmpty(); }, 10000));

    const StreamEngineOptions::PerStream stream = StreamEngineOptions::perStream(
        true, false, true, FeatureFlags::runtimePlayerConfig(), ConfiguredPlayerBuffer().minMs);
    EXPECT_EQ(stream.profile, QStringLiteral("xtream_live_no_reconnect"));
    for (const auto &[name, value] : stream.properties)
        EXPECT_EQ(backend.properties.value(name), value) << name.toStdString();
}

TEST_F(PlayerScreenLifetimeTest, ACheckpointSaveInFlightOutlivesTheScreen)
{
    FakeClock clock;
    HeldHistoryStore history;
    backend.openAnswersAtOnce = true;
    Channel film = liveChannel(QStringLiteral("http://127.0.0.1:9/films/orvik.mp4"));
    film.duration = 5400;
    film.itemType = QStringLiteral("MOVIE");
    std::unique_ptr<EnginePlayerScreenState> screen = startedScreen(film, [&](PlayerServices &services) {
        services.clock = &clock;
        services.history = &history;
    });
    ASSERT_TRUE(playsOnTheClock(*screen, clock));
    backend.moveTo(std::chrono::seconds(120));

    // The periodic tick's save is held by the store while the route closes the screen.
    clock.advance(PlayerProgress::kAutoSaveInterval);
    ASSERT_TRUE(QTest::qWaitFor([&] { return history.held.size() == 1; }, 10000));
    screen.reset();
    QTest::qWait(50);
    history.held.front().set(true);
    QTest::qWait(50);
    EXPECT_EQ(history.saved.size(), 1);
    // Steps asleep on the clock wake, find the screen gone and end.
    clock.advance(std::chrono::seconds(1));
}

TEST_F(PlayerScreenLifetimeTest, ALiveChannelLeftWhileItsRecoveryWaitsIsNotOpenedAgain)
{
    FakeClock clock;
    backend.openAnswersAtOnce = true;
    std::unique_ptr<EnginePlayerScreenState> screen = startedScreen(liveChannel(), [&](PlayerServices &services) { services.clock = &clock; });
    ASSERT_TRUE(playsOnTheClock(*screen, clock));
    const auto opens = [&] { return backend.commands->filter(QStringLiteral("open ")).size(); };

    // The connection drops: the recovery waits a second before it opens the channel again.
    backend.fail(QStringLiteral("Connection reset by peer"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->loading(); }, 10000));
    QSignalSpy closed(screen.get(), &EnginePlayerScreenState::closeRequested);
    screen->goBack();
    ASSERT_TRUE(QTest::qWaitFor([&] { return closed.count() == 1; }, 10000));
    const qsizetype opensAtClose = opens();
    const int enginesAtClose = enginesMade;

    for (int second = 0; second < 2 * PlayerRecovery::kMaxAttempts; ++second) {
        clock.advance(PlayerRecovery::kLiveRetryDelay);
        QTest::qWait(100);
    }
    EXPECT_EQ(enginesMade, enginesAtClose) << "no engine is made again for the channel left";
    EXPECT_EQ(opens(), opensAtClose) << "the channel left is not opened again: " << backend.commands->join(u',').toStdString();
}
