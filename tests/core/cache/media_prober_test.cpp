/*
 * Measures the length of media through mpv, with a clip generated on the spot, addresses that have
 * no length and a server that does not answer in time. A missing length comes back as nullopt, not
 * as an exception.
 */
#include "core/cache/media_prober.h"
#include "core/cache/mpv_duration_probe_service.h"

#include "fake_http_server.h"
#include "task_wait.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;

TEST(MediaProber, MeasuresAGeneratedClip)
{
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    ASSERT_FALSE(ffmpeg.isEmpty()) << "ffmpeg is missing (scripts/setup installs it)";
    QTemporaryDir folder;
    const QString clip = folder.filePath(QStringLiteral("clip.mkv"));
    QProcess generator;
    generator.start(
        ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "testsrc=duration=2:size=64x48:rate=10", "-c:v", "mpeg4", clip});
    ASSERT_TRUE(generator.waitForFinished(30000));
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();

    MpvDurationProbeService probe;
    MediaProber prober(probe);
    const auto duration = ::waitFor(prober.probeDuration(clip));
    ASSERT_TRUE(duration);
    // The clip is made 2 seconds long; the margin allows for a container length that is not exact
    // to the millisecond.
    EXPECT_NEAR(double(duration->count()), 2000.0, 150.0);
}

TEST(MediaProber, AnswersNothingForAddressesWithoutALength)
{
    MpvDurationProbeService probe;
    MediaProber prober(probe);
    // A fresh folder, so the file named below surely does not exist.
    QTemporaryDir folder;
    EXPECT_EQ(::waitFor(prober.probeDuration("  ")), std::nullopt);
    EXPECT_EQ(::waitFor(prober.probeDuration(folder.filePath("missing.mkv"))), std::nullopt);
    EXPECT_EQ(::waitFor(prober.probeDuration("http://127.0.0.1:1/closed.ts")), std::nullopt);
}

TEST(MediaProber, GivesUpAfterItsTimeLimit)
{
    // The server holds its answer until the probe has given up, so a probe that waited for it would see
    // the answer come.
    std::atomic<bool> released = false;
    // Both flags are declared before the server and so outlive it, since its handler refers to
    // them.
    std::atomic<bool> answered = false;
    FakeHttpServer server;
    server.on("GET", "/slow.ts", [&](const httplib::Request &, httplib::Response &response) {
        // At most 1000 waits of 10 ms, about ten seconds, so the handler ends even if nobody
        // releases it. That is far beyond the probe's limit of one second.
        for (int waited = 0; !released && waited < 1000; ++waited)
            std::this_thread::sleep_for(10ms);
        answered = true;
        response.set_content("not media", "video/mp2t");
    });
    MpvDurationProbeService probe(1s);
    EXPECT_EQ(::waitFor(probe.probeDuration(server.url("/slow.ts").toString())), std::nullopt);
    EXPECT_FALSE(answered);
    EXPECT_EQ(server.requestsTo("/slow.ts").size(), 1u);
    // Set after the checks, so that the handler can finish before the server is torn down.
    released = true;
}
