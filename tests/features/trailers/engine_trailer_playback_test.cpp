/*
 * Plays real clips through the engine, mostly over a local HTTP server. The first two tests go
 * through the adapter with headless output and the system clock. The last drives a native session
 * directly with view output, to separate the end of playback from the moment its first frame is
 * shown.
 */
#include "features/trailers/data/engine_trailer_media_adapter.h"
#include "features/trailers/data/engine_trailer_native_media.h"

#include "core/utils/clock.h"
#include "features/player/engine/engine_video_output.h"
#include "fake_http_server.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

TEST(EngineTrailerPlayback, PlaysAVideoWithASeparateAudioOnItsOwnEnginePlayer)
{
    const MediaClips &clips = MediaClips::shared();
    FakeHttpServer server;
    serveMediaFile(server, "/video.ts", clips.transportStream(), "video/mp2t");
    // A clip with several tracks serves as the outside audio, while the picture comes from the
    // transport stream.
    serveMediaFile(server, "/audio.mp4", clips.multiTrackMp4(), "video/mp4");
    EngineTrailerMediaAdapter adapter(std::make_shared<EngineTrailerNativeMediaFactory>(EngineTrailerNativeMediaFactory::Output::headless),
                                      Clock::system());
    TrailerMediaRequest request{server.url(QStringLiteral("/video.ts")).toString(), server.url(QStringLiteral("/audio.mp4")).toString(), 0.4};
    const std::shared_ptr<TrailerMediaSession> session = ::waitFor(adapter.open(std::move(request)));
    ASSERT_FALSE(server.requestsTo("/audio.mp4").empty()) << "the outside audio is added before the start";

    std::vector<TrailerPlaybackEvent> events;
    const auto subscription = session->listen([&](const TrailerPlaybackEvent &event) { events.push_back(event); });
    ::waitFor(session->play());
    // play() returns once the first frame is rendered, so both events are already here without
    // further waiting.
    EXPECT_EQ(events, (std::vector<TrailerPlaybackEvent>{TrailerPlaybackReady{}, TrailerPlaybackPlaying{}}));
    ::waitFor(session->dispose());
    // A disposed session no longer gives out its output, even while the caller still holds the
    // session.
    EXPECT_EQ(session->videoOutput(), nullptr);
}

TEST(EngineTrailerPlayback, AnAddressThatCannotPlayFailsToOpenOrReportsAnError)
{
    FakeHttpServer server;
    server.respond("GET", "/refused.mp4", 403, "no");
    EngineTrailerMediaAdapter adapter(std::make_shared<EngineTrailerNativeMediaFactory>(EngineTrailerNativeMediaFactory::Output::headless),
                                      Clock::system());
    // The refused address is given for the audio too. Audio is added during the open, so the
    // refusal surfaces there, before any start.
    TrailerMediaRequest request{server.url(QStringLiteral("/refused.mp4")).toString(), server.url(QStringLiteral("/refused.mp4")).toString(), 1.0};
    EXPECT_ANY_THROW(::waitFor(adapter.open(std::move(request))));
}

// A view may give the player its output only after a short trailer has played to its end: the frame it
// then shows still counts as the first, and playback never waits for the view.
TEST(EngineTrailerPlayback, AnOutputThatAttachesAfterTheClipEndedStillReportsTheFirstFrame)
{
    EngineTrailerNativeMediaFactory factory(EngineTrailerNativeMediaFactory::Output::view);
    const std::unique_ptr<TrailerNativeMediaSession> session = factory.create();
    bool completed = false;
    // Latched, so a later signal carrying false cannot undo a completion already seen.
    QObject::connect(session.get(), &TrailerNativeMediaSession::completedChanged, [&](bool done) { completed = completed || done; });
    ::waitFor(session->open(QUrl::fromLocalFile(MediaClips::shared().multiTrackMp4()).toString()));
    ::waitFor(session->disableLooping());
    ::waitFor(session->play());
    bool framed = false;
    // The session and the flag are passed as parameters, not captured: the closure is gone at the
    // end of this statement, while the coroutine is still waiting. QCoro starts a task at once and
    // lets it run on after the returned object is dropped.
    [](TrailerNativeMediaSession &media, bool &reported) -> QCoro::Task<> {
        try {
            co_await media.waitUntilFirstFrameRendered();
            reported = true;
        } catch (const std::exception &) {
        }
    }(*session, framed);
    // Waits for the clip's length plus 20 seconds, which leaves room for a slow start.
    ASSERT_TRUE(QTest::qWaitFor([&] { return completed; }, int(std::chrono::milliseconds(MediaClips::kMultiTrackLength).count()) + 20000))
        << "played without an output";
    EXPECT_FALSE(framed) << "no frame is shown before the output exists";

    // Plays the part of the view whose renderer attaches late; the wait begun before the clip
    // ended must now finish.
    session->videoOutput()->reportRenderContextReady();
    EXPECT_TRUE(QTest::qWaitFor([&] { return framed; }, 5000));
    ::waitFor(session->dispose());
}
