/*
 * Follows a preview from its target through key lookup, stream resolution and session opening to
 * playback, failure or stop, with a fake for each service. The fakes answer within the call, so a
 * preview without a start delay can have its session by the time the helper returns. Gates hold
 * back single steps, which lets a test change the target, the volume or the player's lifetime in
 * between. The shared controller is what callers await to know that sessions are released.
 */
#include "features/trailers/presentation/trailer_preview_controller.h"
#include "features/trailers/presentation/trailer_preview_player.h"

#include "fake_clock.h"
#include "support/trailers/fake_trailer_services.h"
#include "task_wait.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const TrailerStream kWithSound{QStringLiteral("http://h/v1080.mp4"), QStringLiteral("http://h/v720.mp4"),
                               QStringLiteral("http://h/a.m4a"), true, QStringLiteral("http://h/a.m4a")};
// Has no sound at all, so it suits only a preview that allows video without sound.
const TrailerStream kSilent{QStringLiteral("http://h/silent.mp4"), std::nullopt, std::nullopt, false, std::nullopt};

class PreviewTest : public ::testing::Test {
protected:
    PreviewTest()
    {
        // The spaces are deliberate: the stream answer is stored under "key1", so it is found only
        // if the player trims the key.
        keys.keys.insert(MovieTrailerTarget{1}, QStringLiteral(" key1 "));
        keys.keys.insert(MovieTrailerTarget{2}, QStringLiteral("key2"));
        keys.keys.insert(MovieTrailerTarget{3}, QStringLiteral("silent"));
        streams.answers.insert(QStringLiteral("key1"), {kWithSound});
        streams.answers.insert(QStringLiteral("key2"), {kWithSound});
        streams.answers.insert(QStringLiteral("silent"), {kSilent});
    }

    // Made and complete, as QML makes it; `unavailable` is recorded from the start.
    std::unique_ptr<TrailerPreviewPlayer> preview(const TrailerTarget &target, bool fullScreen = true)
    {
        // Everything is set and connected before componentComplete, because with no delay the
        // whole chain may run inside that call, and a signal sent there would otherwise be missed.
        auto player = std::make_unique<TrailerPreviewPlayer>();
        player->setServices(TrailerServices{&keys, &streams, &media, &clock});
        player->setTrailerTarget(target);
        player->setVolume(fullScreen ? 1.0 : 0.0);
        player->setAllowVideoOnly(!fullScreen);
        player->setPreferLightStream(!fullScreen);
        player->setStartDelay(fullScreen ? 0 : 2500);
        player->setController(&controller);
        // Some tests make several previews one after another, and each should see only its own
        // signals.
        unavailableKeys.clear();
        QObject::connect(player.get(), &TrailerPreviewPlayer::unavailable, [this](const QString &key) { unavailableKeys.append(key); });
        static_cast<QQmlParserStatus *>(player.get())->classBegin();
        static_cast<QQmlParserStatus *>(player.get())->componentComplete();
        return player;
    }

    // The players hold pointers to these members. They are locals of the test bodies, so they are
    // gone before the fixture is taken down.
    FakeClock clock;
    FakeTrailerKeyResolver keys;
    FakeTrailerStreamResolver streams;
    FakeTrailerMediaAdapter media;
    TrailerPreviewController controller;
    QStringList unavailableKeys;
};

} // namespace

TEST_F(PreviewTest, PlaysTheStreamWithSoundAndFadesInOnTheFirstFrame)
{
    const auto player = preview(MovieTrailerTarget{1});
    ASSERT_EQ(media.sessions.size(), 1u);
    EXPECT_EQ(media.sessions[0]->request.videoUrl, kWithSound.videoUrl);
    EXPECT_EQ(media.sessions[0]->request.audioUrl, kWithSound.audioUrl);
    EXPECT_EQ(media.sessions[0]->playCalls, 1);
    EXPECT_TRUE(player->hasVideo());
    EXPECT_TRUE(streams.wasAbandoned(streams.resolved.at(0).token)) << "the token is given back once answered";
}

TEST_F(PreviewTest, TheHomePreviewWaitsItsDelayAndPrefersTheLightStream)
{
    const auto player = preview(MovieTrailerTarget{1}, false);
    // The delay covers the key lookup too, not just the playback: at 2499 ms nothing has been
    // asked, and the next millisecond starts the chain.
    EXPECT_TRUE(keys.asked.isEmpty());
    clock.advance(2499ms);
    EXPECT_TRUE(keys.asked.isEmpty());
    clock.advance(1ms);
    ASSERT_EQ(media.sessions.size(), 1u);
    EXPECT_EQ(media.sessions[0]->request.videoUrl, *kWithSound.lightVideoUrl);
    EXPECT_EQ(media.sessions[0]->request.volume, 0.0);
}

TEST_F(PreviewTest, ANewTargetAbandonsTheOldResolutionAndSilencesItsCallbacks)
{
    const auto gate = std::make_shared<TrailerGate<bool>>();
    // Holds the stream answer for the first target, so the target can change while its resolution
    // is still pending.
    streams.gates.insert(QStringLiteral("key1"), gate);
    const auto player = preview(MovieTrailerTarget{1});
    ASSERT_EQ(streams.resolved.size(), 1);
    const TrailerRequestToken first = streams.resolved[0].token;

    player->setTrailerTarget(MovieTrailerTarget{2});
    EXPECT_TRUE(streams.wasAbandoned(first));
    // The late answer for key1 must neither open a second session nor report the trailer as
    // unavailable; the one session belongs to key2.
    gate->release(true);
    ASSERT_EQ(media.sessions.size(), 1u);
    EXPECT_EQ(media.liveSessions(), 1);
    EXPECT_EQ(streams.resolved.back().key, QStringLiteral("key2"));
    EXPECT_TRUE(unavailableKeys.isEmpty());
}

TEST_F(PreviewTest, TheLatestVolumeWinsWhileTheSessionOpens)
{
    media.gate = std::make_shared<TrailerGate<bool>>();
    const auto player = preview(MovieTrailerTarget{1});
    // Opening began with volume 1.0, so the session has to be given 0.3 once it exists.
    player->setVolume(0.3);
    media.gate->release(true);
    ASSERT_EQ(media.sessions.size(), 1u);
    EXPECT_DOUBLE_EQ(media.sessions[0]->volume, 0.3);
}

TEST_F(PreviewTest, FailuresMarkTheTrailerUnavailableAndEvictWhereThePlayFailed)
{
    {
        const auto player = preview(MovieTrailerTarget{3});
        EXPECT_EQ(unavailableKeys, QStringList{QStringLiteral("silent")}) << "silent stream where sound is needed";
        // The stream itself did not fail, it only lacks sound, so it is not evicted and no session
        // is opened for it.
        EXPECT_TRUE(streams.evicted.isEmpty());
        EXPECT_TRUE(media.sessions.empty());
    }
    {
        const auto player = preview(MovieTrailerTarget{1});
        // Here the stream was accepted and then broke during playback, so its key is evicted as
        // well as reported, and the session is released.
        media.sessions.back()->send(TrailerPlaybackError{QStringLiteral("decoder")});
        EXPECT_EQ(unavailableKeys, QStringList{QStringLiteral("key1")});
        EXPECT_EQ(streams.evicted, QStringList{QStringLiteral("key1")});
        EXPECT_EQ(media.liveSessions(), 0);
        EXPECT_FALSE(player->hasVideo());
    }
    {
        // Target 99 was not seeded, so this preview already fails at the key step.
        const auto player = preview(MovieTrailerTarget{99});
        EXPECT_EQ(unavailableKeys, QStringList{QString()}) << "no key";
    }
}

TEST_F(PreviewTest, PlayingToTheEndReleasesTheSessionAndStaysStopped)
{
    const auto player = preview(MovieTrailerTarget{1});
    media.sessions.at(0)->send(TrailerPlaybackCompleted{});
    EXPECT_EQ(media.liveSessions(), 0);
    EXPECT_FALSE(player->hasSession());
    // The fake keeps released sessions in its list, so a size of one shows that playback did not
    // start again.
    EXPECT_EQ(media.sessions.size(), 1u);
    EXPECT_TRUE(unavailableKeys.isEmpty());
}

TEST_F(PreviewTest, AStopWaitsForASessionStillOpeningAndItsRelease)
{
    media.gate = std::make_shared<TrailerGate<bool>>();
    auto player = preview(MovieTrailerTarget{1});
    bool stopped = false;
    // The lambda captures nothing and takes its data as parameters, which live in the coroutine
    // frame. Captures would belong to a temporary closure that is gone before the coroutine
    // resumes.
    QCoro::Task<> stopping = [](TrailerPreviewController &controller, bool &done) -> QCoro::Task<> {
        co_await controller.stop();
        done = true;
    }(controller, stopped);
    // The player goes away while its session is still opening. The stop must stay pending, since a
    // session may yet arrive that has to be released.
    player.reset();
    EXPECT_FALSE(stopped);
    media.gate->release(true);
    // Releasing the gate lets the opening finish, the unwanted session be disposed and the stop
    // complete, all before release returns.
    EXPECT_TRUE(stopped);
    ASSERT_EQ(media.sessions.size(), 1u);
    EXPECT_TRUE(media.sessions[0]->disposed);
}

TEST_F(PreviewTest, StopsQueueOneAfterAnother)
{
    const auto player = preview(MovieTrailerTarget{1});
    QList<int> order;
    const auto stopAndNote = [](TrailerPreviewController &c, QList<int> &into, int n) -> QCoro::Task<> {
        co_await c.stop();
        into.append(n);
    };
    QCoro::Task<> first = stopAndNote(controller, order, 1);
    // Started before the first stop has been waited for, so the recorded order shows whether the
    // two are served in turn.
    QCoro::Task<> second = stopAndNote(controller, order, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return order.size() == 2; }, 1000));
    EXPECT_EQ(order, (QList<int>{1, 2}));
    EXPECT_EQ(media.liveSessions(), 0);
}
