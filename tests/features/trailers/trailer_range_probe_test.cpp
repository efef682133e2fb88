/*
 * Tests the probe that asks a media address for an open byte range, and the stream choice built on
 * it, against a local HTTP server. Answers of 200 and 206 are accepted, 403 is refused, and a
 * timeout or a thrown kill switch surfaces as its own exception. A refused main video falls back
 * to the muxed stream, and without one there is no stream.
 */
#include "features/trailers/data/trailer_range_probe.h"

#include "features/trailers/trailer_manifest_fixture.h"

#include "fake_http_server.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A route that never answers until the test ends.
class SilentRoute {
public:
    SilentRoute(FakeHttpServer &server, const std::string &path, std::function<void()> onArrival = {})
    {
        // The handler holds its own share of the flag, so it can go on polling on a server thread
        // even after this object is destroyed.
        server.on("GET", path, [released = m_released, onArrival](const httplib::Request &, httplib::Response &response) {
            if (onArrival)
                onArrival();
            while (!released->load())
                std::this_thread::sleep_for(5ms);
            response.status = 200;
        });
    }
    // Ends the handler's loop, which would otherwise never return.
    ~SilentRoute() { m_released->store(true); }

private:
    std::shared_ptr<std::atomic<bool>> m_released = std::make_shared<std::atomic<bool>>(false);
};

} // namespace

TEST(TrailerRangeProbe, AcceptsOnlyAWholeOrPartialAnswerToAnOpenRange)
{
    FakeHttpServer server;
    server.respond("GET", "/ok", 200, "whole", "video/mp4");
    server.respond("GET", "/partial", 206, "part", "video/mp4");
    server.respond("GET", "/refused", 403, "no");
    // Declared after the server, so it is destroyed first and frees the waiting handler before the
    // server goes down.
    SilentRoute silent(server, "/never");
    TrailerWorkerHttp http{TrailerKillSwitch()};

    EXPECT_TRUE(acceptsOpenRangeOverHttp(http, server.url(QStringLiteral("/ok")).toString()));
    EXPECT_TRUE(acceptsOpenRangeOverHttp(http, server.url(QStringLiteral("/partial")).toString()));
    EXPECT_FALSE(acceptsOpenRangeOverHttp(http, server.url(QStringLiteral("/refused")).toString()));
    // A missing answer throws rather than returning false, so callers can tell silence from a
    // refusal.
    EXPECT_THROW(acceptsOpenRangeOverHttp(http, server.url(QStringLiteral("/never")).toString(), 200ms), TrailerHttpTimeout);
    EXPECT_EQ(server.requestsTo("/ok").front().header("range"), "bytes=0-");
}

TEST(TrailerRangeProbe, RefusedMainVideoGivesWayToTheMuxedStreamOnly)
{
    FakeHttpServer server;
    server.respond("GET", "/main.mp4", 206, "part", "video/mp4");
    server.respond("GET", "/refused.mp4", 403, "no");
    TrailerWorkerHttp http{TrailerKillSwitch()};
    const TrailerManifestStream muxed = avcStream(server.url(QStringLiteral("/muxed.mp4")), 360, 700'000);
    const TrailerManifestStream audio = aacStream(server.url(QStringLiteral("/audio.m4a")));

    const TrailerStreamManifest playable{{muxed}, {avcStream(server.url(QStringLiteral("/main.mp4")), 1080, 4'000'000)}, {audio}};
    EXPECT_EQ(selectPlayableTrailerStream(http, playable)->videoUrl, server.url(QStringLiteral("/main.mp4")).toString());

    // The 1080 video gets a 403, so the 360 muxed stream is chosen. It carries its own sound,
    // hence no separate audio address.
    const TrailerStreamManifest refused{{muxed}, {avcStream(server.url(QStringLiteral("/refused.mp4")), 1080, 4'000'000)}, {audio}};
    EXPECT_EQ(selectPlayableTrailerStream(http, refused),
              (TrailerStream{muxed.url, std::nullopt, std::nullopt, true, std::nullopt}));

    // With no separate video the muxed stream is itself the main address, so it is probed, and its
    // refusal leaves nothing to fall back on.
    const TrailerManifestStream refusedMuxed = avcStream(server.url(QStringLiteral("/refused.mp4")), 720, 2'000'000);
    EXPECT_EQ(selectPlayableTrailerStream(http, TrailerStreamManifest{{refusedMuxed}, {}, {}}), std::nullopt);
    // Only the main address is probed.
    EXPECT_TRUE(server.requestsTo("/audio.m4a").empty());
    // The muxed stream was returned as a fallback above without a request of its own.
    EXPECT_TRUE(server.requestsTo("/muxed.mp4").empty());
}

TEST(TrailerRangeProbe, AThrownKillSwitchStopsAProbeInFlight)
{
    FakeHttpServer server;
    TrailerKillSwitch killSwitch;
    // Copies of the switch share their state, so killing this one also stops the client below. It
    // is thrown when the request arrives, which proves the probe is in flight.
    SilentRoute silent(server, "/never", [killSwitch]() mutable { killSwitch.kill(); });
    TrailerWorkerHttp http{killSwitch};
    // The 10 s limit is far longer than the kill should take, so the exception has to come from
    // the switch and not from a timeout.
    EXPECT_THROW(acceptsOpenRangeOverHttp(http, server.url(QStringLiteral("/never")).toString(), 10s), TrailerHttpKilled);
}
