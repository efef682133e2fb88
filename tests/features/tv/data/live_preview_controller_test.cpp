// The live preview: its status through a preview's life, the watchdog of a preview that never starts,
// stale events of an earlier channel, the hand-over to the full player, the request headers, and a real
// preview on libmpv.
#include "features/tv/data/live_preview_controller.h"

#include "features/player/domain/stream/stream_request_rules.h"
#include "features/tv/data/scripted_player_backend.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

AggregatedChannel channel(qint64 id, const QString &url)
{
    AggregatedChannel value;
    value.name = QStringLiteral("Channel %1").arg(id);
    value.firstChannelId = id;
    value.streamUrl = url;
    return value;
}

class LivePreviewControllerTest : public ::testing::Test {
protected:
    LivePreviewControllerTest()
    {
        // Counts every change signal, so a test can tell whether a call notified anyone by
        // comparing the count before and after.
        QObject::connect(&controller, &LivePreviewController::changed, [this] { ++notifications; });
    }

    // Each new player is a scripted one; `backends` holds them in creation order.
    LivePreviewController::CreatePlayer scriptedPlayers()
    {
        return [this] {
            auto backend = std::make_unique<ScriptedPlayerBackend>();
            // The raw pointer is noted before ownership moves into the Player, as the unique_ptr
            // is null afterwards. The list owns nothing: an entry is usable only as long as its
            // Player exists.
            backends.push_back(backend.get());
            return std::make_unique<Player>(std::move(backend));
        };
    }

    // The clock and the list come before the controller because it uses both, the list through the
    // player factory; they are also destroyed after it.
    FakeClock clock;
    std::vector<ScriptedPlayerBackend *> backends;
    // The last argument supplies the configured buffer; its 1000 is what a test later finds as
    // bufferMinMs in the opened media.
    LivePreviewController controller{clock, scriptedPlayers(), [] { return std::optional<ConfiguredPlayerBuffer>(ConfiguredPlayerBuffer{1000, 5000}); }};
    int notifications = 0;
};

} // namespace

TEST_F(LivePreviewControllerTest, APreviewLoadsThenRunsAndASecondActivationChangesNothing)
{
    // Not awaited: the scripted open stays unanswered, which keeps the preview in its loading
    // state for the checks below.
    auto play = controller.play(channel(7, QStringLiteral("http://p/live/7.ts")), QStringLiteral("Custom UA"));
    EXPECT_EQ(controller.status(), LivePreviewStatus::loading);
    EXPECT_EQ(controller.channelId(), 7);
    ASSERT_EQ(backends.size(), 1u);
    const Media &media = backends[0]->opened.front();
    EXPECT_EQ(media.url, QStringLiteral("http://p/live/7.ts"));
    EXPECT_TRUE(media.isLive);
    EXPECT_EQ(media.bufferMinMs, 1000);
    // Compared with the shared header rules, then with a literal pair, so a change in those rules
    // that drops the user agent is noticed as well.
    EXPECT_EQ(media.httpHeaders, buildHttpHeaders(std::nullopt, std::nullopt, QStringLiteral("Custom UA")));
    EXPECT_EQ(media.httpHeaders.constFirst(), (QPair<QString, QString>{QStringLiteral("User-Agent"), QStringLiteral("Custom UA")}));

    backends[0]->answerOpen(true);
    ::waitFor(std::move(play));
    // A successful open is not enough; the preview counts as loading until the player reports that
    // it plays.
    EXPECT_EQ(controller.status(), LivePreviewStatus::loading);
    backends[0]->startPlaying();
    // Idle stands both for a running preview and for none at all, so the status alone does not
    // tell whether there is a player.
    EXPECT_EQ(controller.status(), LivePreviewStatus::idle);
    // Longer than the watchdog's 20 s: the start of playback must have called it off, or the
    // status would turn to failed.
    clock.advance(30s);
    EXPECT_EQ(controller.status(), LivePreviewStatus::idle);

    // Asking for the channel that already runs must neither open it again nor notify.
    const int before = notifications;
    ::waitFor(controller.play(channel(7, QStringLiteral("http://p/live/7.ts")), std::nullopt));
    EXPECT_EQ(backends[0]->opened.size(), 1);
    EXPECT_EQ(notifications, before);
    ::waitFor(controller.play(channel(8, QStringLiteral("   ")), std::nullopt));
    // The address of channel 8 is blank, so the request is dropped and the running preview stays.
    EXPECT_EQ(controller.channelId(), 7);
}

TEST_F(LivePreviewControllerTest, SwitchingChannelsReusesThePlayerRestartsTheWatchdogAndIgnoresTheOldChannelsEvents)
{
    auto first = controller.play(channel(1, QStringLiteral("http://p/1")), std::nullopt);
    // Uses up 15 of the first watchdog's 20 s, so that a timer carried over to the second channel
    // would show below.
    clock.advance(15s);
    auto second = controller.play(channel(2, QStringLiteral("http://p/2")), std::nullopt);
    ASSERT_EQ(backends.size(), 1u);
    EXPECT_EQ(backends[0]->opened.size(), 2);
    EXPECT_EQ(controller.channelId(), 2);

    // The first request's open failing, and an error of the engine meant for it, come too late.
    backends[0]->answerOpen(false);
    ::waitFor(std::move(first));
    EXPECT_EQ(controller.status(), LivePreviewStatus::loading);

    // 30 s have passed since the first request but only 15 since the second, so the preview is
    // still loading. Another 5 s bring the second to 20 and it fails.
    clock.advance(15s);
    EXPECT_EQ(controller.status(), LivePreviewStatus::loading);
    clock.advance(5s);
    EXPECT_EQ(controller.status(), LivePreviewStatus::failed);
    EXPECT_TRUE(controller.isFailed());

    // A failed preview is retried on the same player, and an error of the current request fails it.
    backends[0]->openAnswersAtOnce = true;
    ::waitFor(controller.play(channel(2, QStringLiteral("http://p/2")), std::nullopt));
    EXPECT_EQ(backends[0]->opened.size(), 3);
    EXPECT_EQ(controller.status(), LivePreviewStatus::loading);
    backends[0]->fail(QStringLiteral("404"));
    EXPECT_EQ(controller.status(), LivePreviewStatus::failed);
    // A late start of playback does not revive a request that has already failed.
    backends[0]->startPlaying();
    EXPECT_EQ(controller.status(), LivePreviewStatus::failed);
    // The second channel's open is still unanswered; this answer lets its task finish before the
    // test ends.
    backends[0]->answerOpen(true);
    ::waitFor(std::move(second));
}

TEST_F(LivePreviewControllerTest, StopDisposesThePlayerAndTheNextPreviewTakesANewOne)
{
    backends.reserve(2);
    auto play = controller.play(channel(1, QStringLiteral("http://p/1")), std::nullopt);
    // Stops while the open is unanswered. No answer follows, so the wait for play below ends only
    // because stopping the player ends its open call too.
    controller.stop();
    EXPECT_EQ(controller.status(), LivePreviewStatus::idle);
    EXPECT_FALSE(controller.hasPlayer());
    EXPECT_EQ(controller.channelId(), std::nullopt);
    ::waitFor(std::move(play));
    EXPECT_EQ(controller.status(), LivePreviewStatus::idle);
    // Past the 20 s limit, so a watchdog left running would turn the status to failed here.
    clock.advance(25s);
    EXPECT_EQ(controller.status(), LivePreviewStatus::idle);

    auto next = controller.play(channel(1, QStringLiteral("http://p/1")), std::nullopt);
    // The same channel gets a second backend, because the first player was disposed and cannot be
    // used again.
    EXPECT_EQ(backends.size(), 2u);
    backends[1]->answerOpen(true);
    ::waitFor(std::move(next));
}

TEST_F(LivePreviewControllerTest, TheHandOverCarriesTheRunningPlayerAndItsOpenCall)
{
    // With no preview there is nothing to hand over, and the result is null.
    EXPECT_EQ(controller.takePlayback(), nullptr);
    backends.reserve(1);
    auto play = controller.play(channel(3, QStringLiteral("http://p/3")), std::nullopt);
    backends[0]->answerOpen(true);
    ::waitFor(std::move(play));
    backends[0]->startPlaying();

    const int before = notifications;
    std::unique_ptr<PlayerPlaybackHandoff> handoff = controller.takePlayback();
    ASSERT_NE(handoff, nullptr);
    EXPECT_EQ(handoff->streamUrl(), QStringLiteral("http://p/3"));
    // The open was answered before the hand-over, so the new owner gets a finished call and need
    // not open the stream again.
    EXPECT_TRUE(handoff->openFuture().isDone());
    EXPECT_GT(notifications, before);
    EXPECT_FALSE(controller.hasPlayer());
    EXPECT_EQ(controller.channelId(), std::nullopt);
    EXPECT_EQ(controller.status(), LivePreviewStatus::idle);

    // The controller no longer owns the player: its events and disposal are the new owner's.
    backends[0]->fail(QStringLiteral("late"));
    EXPECT_EQ(controller.status(), LivePreviewStatus::idle);
    controller.dispose();
    // Disposing the controller must not reach the player that has been handed over.
    EXPECT_EQ(backends[0]->disposals, 0);
    std::unique_ptr<Player> player = handoff->takePlayer();
    // It is the very backend the preview ran on; the test is its owner now and has to dispose it.
    EXPECT_EQ(&player->backend(), backends[0]);
    ::waitFor(player->dispose());
}

TEST_F(LivePreviewControllerTest, AfterDisposeNothingPlaysAndNobodyIsNotified)
{
    auto play = controller.play(channel(1, QStringLiteral("http://p/1")), std::nullopt);
    ScriptedPlayerBackend *backend = backends[0];
    controller.dispose();
    // Counted after dispose(), so only notifications that come later would show up.
    const int before = notifications;
    EXPECT_EQ(backend->disposals, 1);
    ::waitFor(std::move(play));
    ::waitFor(controller.play(channel(2, QStringLiteral("http://p/2")), std::nullopt));
    // Together with the refused play() above, stopping and letting the watchdog's time run out
    // must all have no effect: no second backend and no notification.
    controller.stop();
    clock.advance(25s);
    EXPECT_EQ(backends.size(), 1u);
    EXPECT_EQ(notifications, before);
    EXPECT_EQ(controller.takePlayback(), nullptr);
}

TEST(LivePreviewStatusText, NamesEachValue)
{
    EXPECT_EQ(livePreviewStatusText(LivePreviewStatus::idle), QStringLiteral("LivePreviewStatus.idle"));
    EXPECT_EQ(livePreviewStatusText(LivePreviewStatus::loading), QStringLiteral("LivePreviewStatus.loading"));
    EXPECT_EQ(livePreviewStatusText(LivePreviewStatus::failed), QStringLiteral("LivePreviewStatus.failed"));
}

TEST(LivePreviewOnTheEngine, ARealClipPlaysOutOfLoadingAndItsPlayerIsHandedOver)
{
    const MediaClips &clips = MediaClips::shared();
    FakeHttpServer server;
    serveMediaFile(server, "/live/9.ts", clips.transportStream(), "video/mp2t");
    // This clock is not advanced, so the watchdog cannot fire however slowly the engine starts;
    // the real time limit is the 30 s of the wait below.
    FakeClock clock;
    LivePreviewController controller(clock, [] {
        PlayerConfiguration configuration;
        configuration.title = LivePreviewController::kPlayerTitle;
        configuration.headless = true;
        return std::make_unique<Player>(configuration);
    });
    ::waitFor(controller.play(channel(9, server.url(QStringLiteral("/live/9.ts")).toString()), std::nullopt));
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.status() == LivePreviewStatus::idle; }, 30000)) << livePreviewStatusText(controller.status()).toStdString();
    // Idle would also be the status without a preview, so the player has to be checked as well.
    EXPECT_TRUE(controller.hasPlayer());

    std::unique_ptr<PlayerPlaybackHandoff> handoff = controller.takePlayback();
    ASSERT_NE(handoff, nullptr);
    std::unique_ptr<Player> player = handoff->takePlayer();
    // The position must move past half a second after the hand-over, which shows that playback
    // goes on under the new owner.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->state().position > 500ms; }, 30000));
    ::waitFor(player->dispose());
}

TEST(LivePreviewMedia, TheHeadersFollowTheFullPlayersRulesACatchupAddressBeingItsOwnReferer)
{
    AggregatedChannel channel;
    channel.streamUrl = QStringLiteral("http://p.test:8080/timeshift/u/p/60/2026-12-19:20-00/7.ts");
    const Media media = LivePreviewController::buildPreviewMedia(channel, std::nullopt, QStringLiteral("Custom UA"));
    // The address itself is passed as the referer here, whereas the plain live address in the
    // first test gets none.
    EXPECT_EQ(media.httpHeaders, buildHttpHeaders(std::nullopt, channel.streamUrl, QStringLiteral("Custom UA")));
    // The origin is the scheme, host and port of that address, with the path left out.
    EXPECT_TRUE(media.httpHeaders.contains({QStringLiteral("Origin"), QStringLiteral("http://p.test:8080")}));
    // No configured buffer was given, so the media carries none instead of a made-up default.
    EXPECT_EQ(media.bufferMinMs, std::nullopt);
}
