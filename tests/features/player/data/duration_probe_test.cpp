// The duration probe on real libmpv, through the media prober of the detail pages.
#include "core/cache/media_prober.h"
#include "features/player/data/mpv_duration_probe_service.h"

#include "fake_http_server.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;

namespace {

// The pair keeps the order of the arguments, so a caller can tell whether two overlapping probes
// swapped their answers.
QCoro::Task<std::pair<std::optional<std::chrono::milliseconds>, std::optional<std::chrono::milliseconds>>>
probeBoth(MpvDurationProbeService &probe, QString first, QString second)
{
    // QCoro tasks start running when they are called, so creating both before the first co_await
    // makes the probes overlap. Awaiting the first before creating the second would run them one
    // after the other.
    QCoro::Task<std::optional<std::chrono::milliseconds>> a = probe.probeDuration(first);
    QCoro::Task<std::optional<std::chrono::milliseconds>> b = probe.probeDuration(second);
    const auto firstLength = co_await std::move(a);
    const auto secondLength = co_await std::move(b);
    co_return std::pair{firstLength, secondLength};
}

} // namespace

TEST(DurationProbe, MeasuresClipsFromAFileAndFromAServer)
{
    const MediaClips &clips = MediaClips::shared();
    FakeHttpServer server;
    serveMediaFile(server, "/movie/u/p/77.ts", clips.transportStream(), "video/mp2t");
    MpvDurationProbeService probe;
    MediaProber prober(probe);

    const auto fromFile = ::waitFor(prober.probeDuration(clips.multiTrackMp4()));
    // Stops the test here when there is no length, since the next check dereferences the optional.
    ASSERT_TRUE(fromFile);
    EXPECT_NEAR(double(fromFile->count()), double(std::chrono::milliseconds(MediaClips::kMultiTrackLength).count()),
                150);
    const auto fromServer = ::waitFor(prober.probeDuration(server.url("/movie/u/p/77.ts").toString()));
    ASSERT_TRUE(fromServer);
    EXPECT_NEAR(double(fromServer->count()),
                double(std::chrono::milliseconds(MediaClips::kTransportStreamLength).count()), 150);
}

TEST(DurationProbe, TwoProbesAtOnceUseTheirOwnPlayers)
{
    const MediaClips &clips = MediaClips::shared();
    MpvDurationProbeService probe;
    const auto [transport, tracks] = ::waitFor(probeBoth(probe, clips.transportStream(), clips.multiTrackMp4()));
    ASSERT_TRUE(transport && tracks);
    // The two clips differ by 4000 ms, far more than the 150 ms tolerance, so an answer from the
    // other probe's player fails here.
    EXPECT_NEAR(double(transport->count()), 12000, 150);
    EXPECT_NEAR(double(tracks->count()), 8000, 150);
}

TEST(DurationProbe, AnswersNothingForAddressesWithoutALength)
{
    MpvDurationProbeService probe(1s);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(::waitFor(probe.probeDuration(QStringLiteral("  "))), std::nullopt);
    // A blank address must be refused up front: 100 ms is a tenth of the probe's limit, so running
    // into that limit would fail.
    EXPECT_LT(clock.elapsed(), 100);
    QTemporaryDir folder;
    EXPECT_EQ(::waitFor(probe.probeDuration(folder.filePath(QStringLiteral("missing.mkv")))), std::nullopt);
    EXPECT_EQ(::waitFor(probe.probeDuration(QStringLiteral("http://127.0.0.1:1/closed.ts"))), std::nullopt);
}

TEST(DurationProbe, GivesUpAfterItsTimeLimit)
{
    // The server holds its answer until the probe has given up, so a probe that waited for it would see
    // the answer come.
    std::atomic<bool> released = false;
    // Both flags are declared before the server and so outlive it, which the handler needs because
    // it captures them by reference.
    std::atomic<bool> answered = false;
    FakeHttpServer server;
    server.on("GET", "/slow.ts", [&](const httplib::Request &, httplib::Response &response) {
        // The wait is capped at 1000 rounds of 10 ms, about ten seconds, so the handler ends even
        // if nothing releases it.
        for (int waited = 0; !released && waited < 1000; ++waited)
            std::this_thread::sleep_for(10ms);
        answered = true;
        response.set_content("not media", "video/mp2t");
    });
    MpvDurationProbeService probe(1s);
    EXPECT_EQ(::waitFor(probe.probeDuration(server.url("/slow.ts").toString())), std::nullopt);
    EXPECT_FALSE(answered);
    // One request shows that the probe did reach the server, so the empty answer comes from the
    // time limit and not from a failed connection.
    EXPECT_EQ(server.requestsTo("/slow.ts").size(), 1u);
    released = true;
}
