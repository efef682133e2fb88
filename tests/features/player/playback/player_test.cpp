// The player facade on real libmpv (no picture, no sound) with generated clips from a loopback server.
#include "core/providers/next_emission.h"
#include "core/services/diagnostics_service.h"
#include "features/player/domain/libmpv_audio_recovery_policy.h"
#include "features/player/domain/playback_position_tracking.h"
#include "features/player/domain/player_failure_classifier.h"
#include "features/player/domain/player_init_coordinator.h"
#include "features/player/engine/engine_errors.h"
#include "features/player/engine/engine_player.h"
#include "features/player/playback/engine_backend.h"
#include "features/player/playback/playback_ui_streams.h"
#include "features/player/playback/player.h"

#include "fake_http_server.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QMutex>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

PlayerConfiguration headless(std::optional<QString> title = std::nullopt)
{
    PlayerConfiguration configuration;
    configuration.title = std::move(title);
    // A headless player has no video output to wait for, so property writes go through at once.
    configuration.headless = true;
    return configuration;
}

Media mediaAt(const QUrl &url, QList<QPair<QString, QString>> headers = {})
{
    Media media;
    media.url = url.toString();
    media.httpHeaders = std::move(headers);
    return media;
}

// Runs the event loop while it polls, so what the engine reports can reach the player's state.
// Returns false on time-out and leaves it to the caller to assert.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout = 20s)
{
    return QTest::qWaitFor(condition, int(timeout.count()));
}

// The cast is unchecked: it holds only while the player's backend is an EngineBackend.
EnginePlayer &engineOf(Player &player)
{
    return static_cast<EngineBackend &>(player.backend()).engine();
}

// What a player said on its stream while it was watched.
struct StreamLog {
    // The handlers keep a pointer to this log, which stays valid because the QObject member makes
    // the struct impossible to copy or move. The same member is the connections' context, so they
    // end with the log.
    explicit StreamLog(Player &player)
    {
        QObject::connect(&player.stream(), &PlayerStream::error, &context,
                         [this](const QString &text) { errors << text; });
        QObject::connect(&player.stream(), &PlayerStream::completedChanged, &context,
                         [this](bool value) { completed = value; });
    }
    QObject context;
    QStringList errors;
    bool completed = false;
};

// Each test gets its own server and player, while the generated clips are shared. The server is
// declared before the player and therefore outlives it, so no stream loses its source during
// teardown.
class PlayerOnClips : public ::testing::Test {
protected:
    PlayerOnClips()
        : clips(MediaClips::shared())
    {
        serveMediaFile(server, "/movie/u/p/77.ts", clips.transportStream(), "video/mp2t");
        serveHlsFolder(server, "/hls", clips.hlsFolder());
        serveMediaFile(server, "/series/u/p/5.mp4", clips.multiTrackMp4(), "video/mp4");
    }
    ~PlayerOnClips() override
    {
        // A second dispose throws EngineDisposedError, so a player that a test already disposed is
        // left alone.
        if (!engineOf(player).isDisposed())
            ::waitFor(player.dispose());
    }

    QUrl transportStream() const { return server.url("/movie/u/p/77.ts"); }
    QUrl hlsPlaylist() const { return server.url("/hls/index.m3u8"); }
    QUrl multiTrack() const { return server.url("/series/u/p/5.mp4"); }

    // Being marked as playing is not enough: the position must also have passed the given point,
    // which shows that media time is really moving.
    bool waitForPlayback(std::chrono::milliseconds beyond = 300ms)
    {
        return waitUntil([&] { return player.state().playing && player.state().position > beyond; });
    }

    const MediaClips &clips;
    FakeHttpServer server;
    Player player{headless()};
};

} // namespace

TEST_F(PlayerOnClips, PlaysEachKindOfStreamWithItsHeadersOnEveryRequest)
{
    // The user agent and the cookie contain commas on purpose. Headers handed over as a
    // comma-separated list without escaping would arrive cut in pieces.
    const QList<QPair<QString, QString>> headers{
        {QStringLiteral("User-Agent"),
         QStringLiteral("Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/120.0")},
        {QStringLiteral("Referer"), QStringLiteral("http://portal.example/watch")},
        {QStringLiteral("Cookie"), QStringLiteral("session=a1,b2; theme=dark")},
    };
    struct Case {
        const char *name;
        QUrl url;
        std::chrono::seconds length;
        // HLS fetches a playlist and then its segments, so the headers have to be seen on more
        // than the first request.
        std::size_t minimumRequests;
    };
    for (const Case &stream : {Case{"MPEG-TS", transportStream(), MediaClips::kTransportStreamLength, 1},
                               Case{"HLS", hlsPlaylist(), MediaClips::kHlsLength, 3}}) {
        SCOPED_TRACE(stream.name);
        // Forgets the requests of the previous stream, which would otherwise count towards this
        // one's minimum.
        server.clearRequests();
        ::waitFor(player.open(mediaAt(stream.url, headers)));
        ASSERT_TRUE(waitForPlayback());
        EXPECT_NEAR(double(player.state().duration.count()), double(std::chrono::milliseconds(stream.length).count()),
                    500);
        const std::vector<RecordedRequest> requests = server.requests();
        ASSERT_GE(requests.size(), stream.minimumRequests);
        for (const RecordedRequest &request : requests) {
            SCOPED_TRACE(request.path);
            EXPECT_EQ(request.header("User-Agent"), headers[0].second.toStdString());
            EXPECT_EQ(request.header("Referer"), headers[1].second.toStdString());
            EXPECT_EQ(request.header("Cookie"), headers[2].second.toStdString());
        }
    }
}

TEST_F(PlayerOnClips, PausesSeeksAndResumesAtAStoredPosition)
{
    ::waitFor(player.open(mediaAt(transportStream()), false));
    // Opened paused. A known duration shows that the file is loaded, so the seek that follows has
    // something to act on.
    ASSERT_TRUE(waitUntil([&] { return player.state().duration > 0ms; }));
    EXPECT_FALSE(player.state().playing);

    const std::chrono::milliseconds stored = 7s;
    ::waitFor(player.seek(stored));
    ::waitFor(player.play());
    ASSERT_TRUE(waitForPlayback(stored + 300ms));
    // Together with the wait above this puts the position between 7.3 s and 10 s: playback went on
    // from the stored point and neither restarted nor ran far ahead.
    EXPECT_LT(player.state().position, stored + 3s);

    ::waitFor(player.pause());
    ASSERT_TRUE(waitUntil([&] { return !player.state().playing; }));
    const std::chrono::milliseconds pausedAt = player.state().position;
    // Real time has to pass here, or an unchanged position would prove nothing.
    QTest::qWait(500);
    EXPECT_EQ(player.state().position, pausedAt);

    ::waitFor(player.playOrPause());
    ASSERT_TRUE(waitForPlayback(pausedAt + 200ms));
}

TEST_F(PlayerOnClips, ListsAndSwitchesTheTracksOfAFile)
{
    // Paused, so that the clip's end cannot come before the checks, however slow the machine.
    // The engine reports the lists and the chosen tracks one property at a time: wait for all of them.
    const auto generous = 60s;
    ::waitFor(player.open(mediaAt(multiTrack()), false));
    // Each list starts with the two pseudo tracks, so four audio entries mean two real tracks, and
    // three subtitle or video entries mean one.
    ASSERT_TRUE(waitUntil(
        [&] {
            const PlayerState current = player.state();
            return current.tracks.audio.size() == 4 && current.tracks.subtitle.size() == 3 &&
                   current.tracks.video.size() == 3 && current.track.audio.id == QLatin1String("1");
        },
        generous));
    const PlayerState state = player.state();
    // The engine's pseudo tracks come first in every list.
    for (const auto &ids : {QStringList{state.tracks.audio[0].id, state.tracks.audio[1].id},
                            QStringList{state.tracks.subtitle[0].id, state.tracks.subtitle[1].id}})
        EXPECT_EQ(ids, (QStringList{QStringLiteral("auto"), QStringLiteral("no")}));
    EXPECT_EQ(state.tracks.audio[2].language, QStringLiteral("eng"));
    EXPECT_EQ(state.tracks.audio[3].language, QStringLiteral("fre"));
    EXPECT_EQ(state.tracks.audio[2].codec, QStringLiteral("aac"));
    ASSERT_EQ(state.tracks.subtitle.size(), 3);
    EXPECT_EQ(state.tracks.subtitle[2].language, QStringLiteral("fre"));
    ASSERT_EQ(state.tracks.video.size(), 3);
    // The video choice stays on the pseudo track, while for audio the engine reports the real
    // track it picked.
    EXPECT_EQ(state.track.video.id, QStringLiteral("auto"));
    EXPECT_EQ(state.track.audio.id, QStringLiteral("1"));

    ::waitFor(player.setAudioTrack(state.tracks.audio[3]));
    // Ids count from 1 within each kind: the audio track at index 3 has id 2, and the subtitle at
    // index 2 has id 1.
    EXPECT_TRUE(waitUntil([&] { return player.state().track.audio.id == QLatin1String("2"); }, generous));
    ::waitFor(player.setSubtitleTrack(state.tracks.subtitle[2]));
    EXPECT_TRUE(waitUntil([&] { return player.state().track.subtitle.id == QLatin1String("1"); }, generous));
    ::waitFor(player.seek(2s));
    // The player is still paused, so the text comes from the seek into the subtitle's time and not
    // from running playback.
    EXPECT_TRUE(waitUntil([&] { return player.videoController().subtitleText() == QLatin1String("Bonjour Orvik"); },
                          generous));
    // "no" turns subtitles off although this track wraps no engine track.
    ::waitFor(player.setSubtitleTrack(SubtitleTrack::off()));
    EXPECT_TRUE(waitUntil([&] { return player.state().track.subtitle.id == QLatin1String("no"); }, generous));
    // A track that wraps no engine track selects nothing.
    AudioTrack madeUp;
    // The id matches a real audio track, so this shows that the id alone does not select one.
    madeUp.id = QStringLiteral("1");
    ::waitFor(player.setAudioTrack(madeUp));
    // Gives a wrong switch time to show up; checked at once, the old id could still be there.
    QTest::qWait(200);
    EXPECT_EQ(player.state().track.audio.id, QStringLiteral("2"));
}

TEST_F(PlayerOnClips, MissingStreamIsReportedAndTheNextOpenClearsTheError)
{
    StreamLog log(player);
    // The engine's lines are written from a worker thread.
    QMutex loggedLock;
    QStringList logged;
    // Returns a copy made under the lock, so the checks can read it while the worker thread goes
    // on adding lines.
    const auto loggedNow = [&] {
        const QMutexLocker lock(&loggedLock);
        return logged;
    };
    // The listener holds references to the locals above, so it must be removed before they go out
    // of scope.
    const int listener = diagnostics().addListener([&](const LogEntry &entry) {
        const QMutexLocker lock(&loggedLock);
        logged << entry.message + QLatin1Char(' ') + entry.details.value_or(QString());
    });
    // An address that holds "403" must not read as a refusal: the server only said 404.
    ::waitFor(player.open(mediaAt(server.url("/movie/alice/s3cret/14031.ts"))));
    ASSERT_TRUE(waitUntil([&] { return player.state().error.has_value(); }));
    // A separate wait, because the log line comes from another thread and may arrive later than
    // the error in the state.
    ASSERT_TRUE(waitUntil([&] { return !loggedNow().filter(QStringLiteral("Failed to open")).isEmpty(); }));
    diagnostics().removeListener(listener);
    // The status the server answered reaches the listeners before the engine's own line, which lacks it.
    ASSERT_GE(log.errors.size(), 2);
    EXPECT_EQ(log.errors.constFirst(), QStringLiteral("http: HTTP error 404 Not Found"));
    EXPECT_TRUE(player.state().error->startsWith(QLatin1String("Failed to open")));
    // The file name 14031 contains 403, yet the family stays unknown because digits in an address
    // are not read as a status.
    EXPECT_EQ(PlayerFailureClassifier::classify(*player.state().error), PlayerFailureFamily::unknown);
    // The engine's own lines reach the log, without the account inside the address.
    EXPECT_TRUE(loggedNow().filter(QStringLiteral("s3cret")).isEmpty())
        << loggedNow().join(QLatin1Char('\n')).toStdString();

    ::waitFor(player.open(mediaAt(transportStream())));
    // Checked without waiting: the old error is gone as soon as the open has finished, before
    // playback is confirmed.
    EXPECT_EQ(player.state().error, std::nullopt);
    EXPECT_TRUE(waitForPlayback());
}

TEST_F(PlayerOnClips, LiveStreamThatStallsEndsInADecoderFailureAndPlaysAgainOnRetry)
{
    const std::string path = "/live/u/p/9.ts";
    const QString url = server.url(QString::fromStdString(path)).toString();
    StallingMediaRoute stall(server, path, clips.transportStream(), 150000);
    StreamLog log(player);
    PlaybackRetryPosition retry;
    retry.begin(url, std::nullopt, true);
    // Positions are recorded throughout, so the missing retry position further down comes from the
    // stream being live and not from a lack of data.
    QObject::connect(&player.stream(), &PlayerStream::positionChanged, &log.context,
                     [&](std::chrono::milliseconds position) { retry.record(url, position); });

    Media live = mediaAt(QUrl(url));
    live.isLive = true;
    ::waitFor(player.open(live));
    // Allows more than the usual 20 s, since completion comes only after the engine's network
    // time-out.
    ASSERT_TRUE(waitUntil([&] { return log.completed; }, 30s));
    // The two bounds show that the stream did play and then stopped early, instead of failing at
    // the start or reaching the clip's end.
    EXPECT_GT(player.state().position, 1s);
    EXPECT_LT(player.state().position, 5s);

    // The engine gives up the starved stream once its network time-out passes; the last words are the
    // audio decoder's, which the player screen hands to its audio recovery.
    QStringList decoderErrors;
    for (const QString &text : log.errors)
        if (PlayerFailureClassifier::classify(text) == PlayerFailureFamily::decoder)
            decoderErrors << text;
    ASSERT_FALSE(decoderErrors.isEmpty()) << log.errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(decoderErrors.constFirst().toLower().contains(QLatin1String("error decoding audio")));
    LibmpvAudioRecoveryPolicy recovery;
    recovery.onTargetChanged(url);
    // The first decode error on a target answers with waiting. The target has to be set before the
    // error is reported.
    EXPECT_EQ(recovery.onDecodeError(url), AudioRecoveryDecision(AudioRecoveryWaiting{}));

    // A live retry starts again at the live edge, not where the stall was.
    EXPECT_EQ(retry.secondsFor(url), std::nullopt);
    // Must come before the next open, or the route would hold that stream back as well.
    stall.release();
    ::waitFor(player.open(live));
    // The argument is evaluated once, before the wait, so playback must advance a full second from
    // wherever the reopened stream stands.
    EXPECT_TRUE(waitForPlayback(player.state().position + 1s));
}

TEST_F(PlayerOnClips, SwitchingStreamsDropsTheStaleAnswersOfTheFirst)
{
    // The player screen's pattern: each start takes a generation and touches nothing once it is stale.
    PlayerInitCoordinator coordinator;
    QStringList applied;
    // The coroutine reads its captures through this closure, so the closure has to outlive both
    // tasks. The address is passed by value because it is used again after suspensions.
    const auto start = [&](QUrl url) -> QCoro::Task<> {
        // Taken before the first suspension, so a later start makes this one stale at once.
        const int generation = coordinator.begin();
        const Media media = mediaAt(url);
        co_await player.open(media);
        if (!coordinator.isCurrent(generation))
            co_return;
        // Another start can take over during this wait too, which is why the generation is checked
        // again after the loop.
        while (player.state().position <= 0ms)
            co_await nextEmission(&player.stream(), &PlayerStream::positionChanged);
        if (!coordinator.isCurrent(generation))
            co_return;
        applied << url.path();
    };
    QCoro::Task<> first = start(transportStream());
    // QCoro tasks run up to their first suspension when called. Both opens are therefore under way
    // before either is awaited, and the first is already stale.
    QCoro::Task<> second = start(hlsPlaylist());
    ::waitFor(std::move(second));
    ::waitFor(std::move(first));

    EXPECT_EQ(applied, QStringList{QStringLiteral("/hls/index.m3u8")});
    EXPECT_NEAR(double(player.state().duration.count()),
                double(std::chrono::milliseconds(MediaClips::kHlsLength).count()), 500);
    // Asks the engine itself, since the player's state alone could hide that the wrong file is
    // loaded.
    EXPECT_EQ(engineOf(player).readProperty(QStringLiteral("path")), hlsPlaylist().toString());
    coordinator.dispose();
    // After disposal even a newly taken generation is not current, so no late start can apply
    // anything.
    EXPECT_FALSE(coordinator.isCurrent(coordinator.begin()));
}

TEST_F(PlayerOnClips, ThinsPositionsToWholeSeconds)
{
    PlaybackUiStreams ui(player);
    QList<std::chrono::seconds> seconds;
    QObject::connect(&ui, &PlaybackUiStreams::positionSeconds, [&](std::chrono::seconds value) { seconds << value; });
    ::waitFor(player.open(mediaAt(transportStream())));
    ASSERT_TRUE(waitForPlayback(2500ms));
    // Only neighbours are compared: a value may be skipped or come back later, but it must not be
    // sent twice in a row.
    for (qsizetype i = 1; i < seconds.size(); ++i)
        EXPECT_NE(seconds[i], seconds[i - 1]);
    // Playing past 2.5 s crosses more than one whole second, so a single value would mean that
    // updates were lost.
    EXPECT_GE(seconds.size(), 2);

    WholeSecondsThrottle throttle = PlaybackUiStreams::throttleToWholeSeconds();
    QList<std::optional<std::chrono::seconds>> passed;
    // 1200 ms gives 1 s, 1700 ms is still second 1 and gives nothing, 2100 ms gives 2 s, and its
    // repeat gives nothing.
    for (const std::chrono::milliseconds value : {1200ms, 1700ms, 2100ms, 2100ms})
        passed << throttle.next(value);
    EXPECT_EQ(passed, (QList<std::optional<std::chrono::seconds>>{1s, std::nullopt, 2s, std::nullopt}));
}

TEST(Player, TakesItsTitleVolumeAndDisposal)
{
    Player untitled(headless());
    // Without a title of its own the player uses the application's default.
    EXPECT_EQ(engineOf(untitled).readProperty(QStringLiteral("title")), QStringLiteral("Orvik Player"));
    EXPECT_EQ(untitled.backendKind(), PlayerBackendKind::libmpv);
    Player preview(headless(QStringLiteral("Orvik Player Preview")));
    EXPECT_EQ(engineOf(preview).readProperty(QStringLiteral("title")), QStringLiteral("Orvik Player Preview"));
    ::waitFor(preview.dispose());

    ::waitFor(untitled.setVolume(40));
    EXPECT_TRUE(waitUntil([&] { return untitled.state().volume == 40; }));
    ::waitFor(untitled.setVolumeBoostDb(6));
    // The boost is kept apart from the volume, so the level the user sees stays at 40.
    EXPECT_EQ(untitled.state().volume, 40);
    EXPECT_EQ(untitled.state().track.video.id, QStringLiteral("auto"));

    ::waitFor(untitled.dispose());
    // Disposal is final: a second dispose, a play command and a property write all throw.
    EXPECT_THROW(::waitFor(untitled.dispose()), EngineDisposedError);
    EXPECT_THROW(::waitFor(untitled.play()), EngineDisposedError);
    EXPECT_THROW(::waitFor(untitled.platform().setProperty(QStringLiteral("speed"), QStringLiteral("2"))),
                 EngineDisposedError);
    // The last state can still be read after disposal, unlike the commands, which throw.
    EXPECT_EQ(untitled.state().volume, 40);
}

TEST(Player, NativePropertiesWaitForTheVideoOutput)
{
    Player headlessPlayer(headless());
    ::waitFor(headlessPlayer.platform().setProperty(QStringLiteral("speed"), QStringLiteral("2")));
    EXPECT_EQ(engineOf(headlessPlayer).readProperty(QStringLiteral("speed")), QStringLiteral("2.000000"));
    ::waitFor(headlessPlayer.dispose());

    // No view ever shows this player here, so its output never attaches and the write waits, until the
    // player goes.
    Player withView;
    bool failedOnDispose = false;
    // The lambda object is gone once this statement ends, while its coroutine is still suspended.
    // It therefore captures nothing and takes references as parameters, which the coroutine keeps;
    // both locals outlive the task.
    QCoro::Task<> write = [](Player &player, bool &failed) -> QCoro::Task<> {
        try {
            co_await player.platform().setProperty(QStringLiteral("speed"), QStringLiteral("2"));
        } catch (const EngineDisposedError &) {
            failed = true;
        }
    }(withView, failedOnDispose);
    // Leaves time for a write that does not wait to reach the engine. The speed must still be the
    // default 1 afterwards.
    QTest::qWait(300);
    EXPECT_FALSE(failedOnDispose);
    EXPECT_EQ(engineOf(withView).readProperty(QStringLiteral("speed")), QStringLiteral("1.000000"));
    ::waitFor(withView.dispose());
    ::waitFor(std::move(write));
    // Disposal ends the waiting write with EngineDisposedError. The task is awaited first, so that
    // its handler has run before the flag is read.
    EXPECT_TRUE(failedOnDispose);
}
