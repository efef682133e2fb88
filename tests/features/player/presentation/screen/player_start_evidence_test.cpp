// When the player screen takes a stream as started, and what a stream that stops moving leads to, over
// a scripted engine and a clock the test moves.
#include "features/player/domain/stream/stream_request_rules.h"
#include "features/player/domain/stream/xtream_live_url_variants.h"
#include "features/player/playback/player.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_controls.h"
#include "features/player/presentation/screen/player_recovery.h"

#include "fake_clock.h"
#include "log_capture.h"
#include "features/player/providers/fake_player_environment.h"
#include "features/tv/data/scripted_player_backend.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

Channel liveChannel(QString streamUrl)
{
    Channel channel;
    channel.id = 9;
    channel.playlistId = 1;
    channel.name = QStringLiteral("Orvik Relay");
    channel.group = QStringLiteral("News");
    channel.streamUrl = std::move(streamUrl);
    return channel;
}

// Each test drives the engine through backend and reads the outcome from the screen and from the
// shared command list. The declaration order matters: backend and commands are initialised from
// backendSlot, so the slot has to stand above them.
class PlayerStartEvidenceTest : public ::testing::Test {
protected:
    void start(const QString &streamUrl = QStringLiteral("http://127.0.0.1:9/relay/orvik"))
    {
        // Set while the test still owns the engine, before the factory hands it over. Only this
        // first engine gets it.
        backend.openAnswersAtOnce = true;
        PlayerServices services;
        services.environment = &environment;
        services.clock = &clock;
        // The first engine is the one the test holds; a restart gets a fresh one that logs to the same
        // list, whose opens wait.
        services.engineFactory = [this] {
            // The move leaves the slot null, so this branch serves the first call only, and later
            // calls fall through to a fresh engine.
            if (backendSlot)
                return std::make_unique<Player>(std::move(backendSlot));
            auto next = std::make_unique<ScriptedPlayerBackend>();
            // Sharing the list lets opens() count across restarts: one restart makes it 2.
            next->commands = commands;
            // Taken before the move below, after which next is null.
            latest = next.get();
            return std::make_unique<Player>(std::move(next));
        };
        PlayerRouteInputs inputs;
        inputs.channel = liveChannel(streamUrl);
        screen = std::make_unique<EnginePlayerScreenState>(services, inputs);
        screen->start();
    }
    ~PlayerStartEvidenceTest() override
    {
        // The screen goes first, while the clock and the environment it points to still exist. The
        // second on the clock then lets steps that were waiting on it wake and end.
        screen.reset();
        advance(1s);
    }

    // Moves the clock in small steps, letting the screen's steps run between them.
    void advance(std::chrono::milliseconds duration)
    {
        // Whole steps only, so a duration is rounded up: 120ms moves the clock by 150ms. Events
        // run after each step, so a wait started by one step counts from that moment and not from
        // the end of the whole duration.
        for (std::chrono::milliseconds moved{0}; moved < duration; moved += 50ms) {
            clock.advance(50ms);
            QCoreApplication::processEvents();
        }
    }
    QStringList openedUrls() const
    {
        QStringList urls;
        for (const QString &command : *commands)
            if (command.startsWith(QLatin1String("open ")))
                urls.append(command.mid(5));
        return urls;
    }
    qsizetype opens() const { return openedUrls().size(); }
    bool opened()
    {
        // Waits in real time while the fake clock stands still, so no limit measured on that clock
        // can run out here.
        return QTest::qWaitFor([&] { return opens() == 1; }, 5000);
    }

    FakePlayerEnvironment environment;
    FakeClock clock;
    std::unique_ptr<ScriptedPlayerBackend> backendSlot = std::make_unique<ScriptedPlayerBackend>();
    // Only until the screen replaces its first engine.
    ScriptedPlayerBackend &backend = *backendSlot;
    // A share of its own, so the list stays readable after the first engine is gone.
    const std::shared_ptr<QStringList> commands = backend.commands;
    // The engine of the latest restart, while the screen holds it.
    ScriptedPlayerBackend *latest = nullptr;
    std::unique_ptr<EnginePlayerScreenState> screen;
};

} // namespace

TEST_F(PlayerStartEvidenceTest, AnUnpausedEngineThatNeverMovesEndsInTheCardAtTheOpenLimit)
{
    start();
    ASSERT_TRUE(opened());
    backend.playWithoutMoving();
    // One second short of the limit; the two seconds below then end one second past it.
    advance(StreamEngineOptions::kLiveOpenTimeout - 1s);
    EXPECT_TRUE(screen->loading());
    EXPECT_FALSE(screen->hasError());

    advance(2s);
    EXPECT_FALSE(screen->loading());
    EXPECT_TRUE(screen->hasError());
    // Nothing played, so nothing is restarted behind the card.
    advance(5s);
    EXPECT_EQ(opens(), 1);
}

TEST_F(PlayerStartEvidenceTest, ThePlayKeyWhileAStreamStartsDoesNotHoldItBack)
{
    start();
    ASSERT_TRUE(opened());
    screen->controls().playPause();
    QCoreApplication::processEvents();
    // The screen keeps the key to itself while it loads.
    EXPECT_FALSE(commands->contains(QStringLiteral("playOrPause")));

    backend.startPlaying();
    advance(100ms);
    EXPECT_FALSE(screen->loading());
    screen->controls().playPause();
    // The same key now reaches the engine, which also shows that the check above looked for the
    // right command.
    EXPECT_TRUE(QTest::qWaitFor([&] { return commands->contains(QStringLiteral("playOrPause")); }, 5000));
}

TEST_F(PlayerStartEvidenceTest, ALostConnectionBeforeAnyPictureShowsTheCardWithoutARestart)
{
    start();
    ASSERT_TRUE(opened());
    backend.playWithoutMoving();
    // The engine is unpaused but has shown no movement, so this counts as a failed start and not
    // as a drop in a running stream.
    backend.fail(QStringLiteral("tcp: Connection reset by peer"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->hasError());
    EXPECT_FALSE(screen->loading());
    // Time for a delayed reopen to show itself, if one had been planned.
    advance(5s);
    EXPECT_EQ(opens(), 1);
}

TEST_F(PlayerStartEvidenceTest, TheMachinesWarningsAreLoggedAsSuchAndOnlyAFailureAsAPlaybackError)
{
    // Captures from before the start, and the counts below add up over the whole test: no playback
    // error after the two warnings, then one after the real failure.
    const LogCapture log;
    start();
    ASSERT_TRUE(opened());
    backend.startPlaying();
    advance(100ms);
    backend.fail(QStringLiteral("Could not open/initialize audio device -> no sound."));
    backend.fail(QStringLiteral("Could not open codec."));
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->hasError());
    EXPECT_EQ(log.linesContaining(QStringLiteral("playback goes on")).size(), 2);
    EXPECT_TRUE(log.linesContaining(QStringLiteral("emitted playback error")).isEmpty());

    backend.fail(QStringLiteral("Failed to recognize file format."));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.linesContaining(QStringLiteral("emitted playback error")).size(), 1);
}

TEST_F(PlayerStartEvidenceTest, AStartedStreamThatBuffersWithoutMovingIsReopened)
{
    start();
    ASSERT_TRUE(opened());
    backend.startPlaying();
    // The start is seen at the attempt's next look on the clock.
    advance(100ms);
    ASSERT_FALSE(screen->loading());

    backend.setBuffering(true);
    advance(StreamEngineOptions::kLiveOpenTimeout - 1s);
    EXPECT_FALSE(screen->hasError());
    EXPECT_EQ(opens(), 1);

    // The first second completes the limit, the retry delay follows, and the last second is
    // margin.
    advance(1s + PlayerRecovery::kLiveRetryDelay + 1s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return opens() == 2; }, 5000));
}

TEST_F(PlayerStartEvidenceTest, AnXtreamAddressFormThatFailsWhileOpeningHandsOverToTheNextForm)
{
    const QString address = QStringLiteral("http://127.0.0.1:9/live/viewer/secret/42.ts");
    start(address);
    ASSERT_TRUE(opened());
    // The message names the address, so each call below passes the one its engine is opening.
    const auto failToOpen = [&](ScriptedPlayerBackend &engine, const QString &url) {
        engine.fail(QStringLiteral("Failed to open %1.").arg(url));
    };
    failToOpen(backend, address);
    const QStringList forms = buildXtreamLiveUrlVariants(address);
    ASSERT_EQ(forms.size(), 2);
    // This wait has to come before latest is used: it is null until the factory makes a second
    // engine.
    ASSERT_TRUE(QTest::qWaitFor([&] { return opens() == 2; }, 5000));
    // The first other form fails while its open still waits.
    failToOpen(*latest, forms.at(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return opens() == 3; }, 5000));
    failToOpen(*latest, forms.at(1));

    // With every form tried, the account diagnosis ends in the card.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen->hasError() && !screen->loading(); }, 5000));
    // Each form is opened once, the stored address first and the others in the order of the list.
    EXPECT_EQ(openedUrls(), (QStringList{address, forms.at(0), forms.at(1)}));
}
