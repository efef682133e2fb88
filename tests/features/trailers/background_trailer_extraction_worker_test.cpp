/*
 * Runs the extraction worker against a local HTTP server that plays the player endpoint, the watch
 * page and the media host. One test waits for a run that succeeds on its second player request.
 * The other leaves the run pending on an unanswered request, aborts it and reads the result from a
 * shared record.
 */
#include "features/trailers/data/background_trailer_extraction_worker.h"
#include "features/trailers/domain/trailer_stream_manifest.h"

#include "features/trailers/trailer_manifest_fixture.h"

#include "fake_http_server.h"
#include "task_wait.h"

#include <QJsonDocument>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::string manifestAnswer(const TrailerStreamManifest &manifest)
{
    QJsonObject json = manifest.toJson();
    json.insert(QStringLiteral("status"), QStringLiteral("OK"));
    return QJsonDocument(json).toJson().toStdString();
}

struct PendingRun {
    // The outer optional tells whether the run has ended, the inner one whether it found a stream.
    // A run that ended with nothing therefore differs from one still pending.
    std::optional<std::optional<TrailerStream>> result;
};

QCoro::Task<> collect(QCoro::Task<std::optional<TrailerStream>> running, std::shared_ptr<PendingRun> into)
{
    into->result = co_await std::move(running);
}

} // namespace

TEST(BackgroundTrailerExtractionWorker, ExtractsOffTheLoopWithTheFirstProfileThatAnswers)
{
    FakeHttpServer server;
    const TrailerStreamManifest manifest{{avcStream(server.url(QStringLiteral("/muxed.mp4")), 360)}, {}, {}};
    // Each request may come on another of the server's threads, and one may still be answered as the
    // test ends: the handler owns what it reads.
    server.on("POST", "/trailers/player", [players = std::make_shared<std::atomic<int>>(0), answer = manifestAnswer(manifest)](const httplib::Request &, httplib::Response &response) {
        // The first profile is refused; the watch page and the next profile succeed.
        response.status = ++*players == 1 ? 403 : 200;
        // The 403 carries the same valid manifest as the 200, so the status alone has to make the
        // worker move on.
        response.set_content(answer, "application/json");
    });
    server.respond("GET", "/trailers/watch", 200, "<html></html>", "text/html");
    server.respond("GET", "/muxed.mp4", 206, "part", "video/mp4");

    BackgroundTrailerExtractionWorker worker(server.url(QStringLiteral("/trailers")));
    const std::optional<TrailerStream> stream = ::waitFor(worker.run(QStringLiteral("demo1")));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->videoUrl, server.url(QStringLiteral("/muxed.mp4")).toString());
    EXPECT_EQ(worker.stage(), QStringLiteral("FALLBACK_ANDROID_WP"));
    const std::vector<RecordedRequest> asked = server.requestsTo("/trailers/player");
    // The counter gives 1 for the first request (403) and 2 for the second (200), and no further
    // profile is asked after that.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_NE(asked[0].body.find("\"videoId\":\"demo1\""), std::string::npos);
    EXPECT_EQ(server.requestsTo("/trailers/watch").front().params.find("v")->second, "demo1");
}

TEST(BackgroundTrailerExtractionWorker, AbortEndsTheRunAtOnceAndStopsTheTransfer)
{
    FakeHttpServer server;
    // Shared with the handler, which runs on a server thread and may read the flag after the
    // test's own locals are gone.
    const auto released = std::make_shared<std::atomic<bool>>(false);
    server.on("POST", "/trailers/player", [released](const httplib::Request &, httplib::Response &response) {
        while (!released->load())
            std::this_thread::sleep_for(5ms);
        response.status = 500;
    });

    BackgroundTrailerExtractionWorker worker(server.url(QStringLiteral("/trailers")));
    const auto run = std::make_shared<PendingRun>();
    QCoro::Task<> running = collect(worker.run(QStringLiteral("demo1")), run);
    // Aborting is held back until the request has arrived, so it cuts off a transfer under way,
    // not a run that has yet to begin.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.requestsTo("/trailers/player").empty(); }, 10000));
    EXPECT_FALSE(run->result);

    worker.abort();
    // No events are processed between the abort and this check, so the run has to end inside
    // abort() itself.
    ASSERT_TRUE(run->result);
    EXPECT_EQ(*run->result, std::nullopt);
    EXPECT_EQ(worker.stage(), QStringLiteral("NONE"));
    // Ends the handler's loop, which would otherwise keep its server thread busy for good.
    released->store(true);
}
