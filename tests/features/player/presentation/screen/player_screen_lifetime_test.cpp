// The player screen's state without a view, over a scripted engine: what outlives the screen (a start
// attempt waiting on the engine when the screen goes) and what the leave step leaves behind.
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/providers/player_environment.h"

#include "features/tv/data/scripted_player_backend.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class CountingEnvironment final : public PlayerEnvironment {
public:
    QString activeProfileId() const override { return QStringLiteral("1"); }
    std::optional<QString> activeProfileBackendId() const override { return std::nullopt; }
    bool smartGroupingEnabled() const override { return false; }
    QSet<QString> hiddenLiveCategories() const override { return {}; }
    QSet<QString> hiddenMovieCategories() const override { return {}; }
    QSet<QString> hiddenSeriesCategories() const override { return {}; }
    void reloadWatchViews() override { ++watchViewReloads; }
    void reloadRecentChannels() override { ++recentChannelReloads; }

    int watchViewReloads = 0;
    int recentChannelReloads = 0;
};

Channel liveChannel()
{
    Channel channel;
    channel.id = 7;
    channel.playlistId = 1;
    channel.name = QStringLiteral("Orvik Relay");
    channel.group = QStringLiteral("News");
    channel.streamUrl = QStringLiteral("http://127.0.0.1:9/relay/orvik");
    return channel;
}

class PlayerScreenLifetimeTest : public ::testing::Test {
protected:
    // The audio passthrough check of a started screen may still sleep its 400 ms when the test ends; at
    // its next wake it finds the screen gone and ends, so the test waits for that wake.
    void TearDown() override { QTest::qWait(500); }

    // A screen on a live channel whose engine is `backend` (owned by the screen's engine from then on).
    std::unique_ptr<EnginePlayerScreenState> startedScreen()
    {
        PlayerServices services;
        services.environment = &environment;
        services.engineFactory = [this] { return std::make_unique<Player>(std::move(backendSlot)); };
        PlayerRouteInputs inputs;
        inputs.channel = liveChannel();
        auto screen = std::make_unique<EnginePlayerScreenState>(services, inputs);
        screen->start();
        return screen;
    }

    CountingEnvironment environment;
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands->count(QStringLiteral("set stream-lavf-o")) == 2; }, 10000));
    backend.takeHeldSet()->set(true);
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
