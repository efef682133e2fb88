/*
 * Runs the player's two sets of HTTP options against a local fake server that answers with
 * redirects and errors. The inspector hands a redirect back unfollowed and throws on a 404, while
 * the probe follows the redirect and returns the 404 as an ordinary answer.
 */
#include "features/player/data/player_http_clients.h"

#include "core/network/http_error.h"

#include "fake_http_server.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

HttpClient clientWith(HttpClientOptions options)
{
    return HttpClient(std::make_shared<HttpTransport>(), std::move(options));
}

} // namespace

TEST(PlayerHttpClients, TheInspectorStopsAtEachRedirect)
{
    FakeHttpServer server;
    server.respond("GET", "/live/1.ts", 302, "", "text/plain",
                   {{"Location", "/edge/1.ts"}, {"Set-Cookie", "edge=abc; Path=/"}});
    server.respond("GET", "/gone.ts", 404, "not here", "text/plain");
    HttpClient inspector = clientWith(PlayerHttpClients::redirectInspectorOptions());

    const HttpResponse redirect = ::waitFor(inspector.get(server.url("/live/1.ts").toString()));
    EXPECT_EQ(redirect.status, 302);
    // The relative address comes back as the server sent it, not resolved against the request.
    EXPECT_EQ(redirect.headers.value(QStringLiteral("Location")), QStringLiteral("/edge/1.ts"));
    EXPECT_EQ(redirect.headers.value(QStringLiteral("Set-Cookie")), QStringLiteral("edge=abc; Path=/"));
    // No request for the target shows that the redirect was really not followed, which the status
    // alone would not prove.
    EXPECT_TRUE(server.requestsTo("/edge/1.ts").empty());
    try {
        ::waitFor(inspector.get(server.url("/gone.ts").toString()));
        // Reached only when get returns normally, so a missing exception fails the test.
        FAIL() << "a 404 passed the inspector";
    } catch (const HttpError &error) {
        ASSERT_TRUE(error.response());
        EXPECT_EQ(error.response()->status, 404);
    }
}

TEST(PlayerHttpClients, TheProbeFollowsRedirectsAndTakesEveryStatus)
{
    FakeHttpServer server;
    server.respond("GET", "/replay.ts", 302, "", "text/plain", {{"Location", "/archive/replay.ts"}});
    server.respond("GET", "/archive/replay.ts", 404, "expired", "text/plain");
    HttpClient probe = clientWith(PlayerHttpClients::probeOptions());
    const HttpResponse answer = ::waitFor(probe.get(server.url("/replay.ts").toString()));
    EXPECT_EQ(answer.status, 404);
    EXPECT_EQ(answer.body, QByteArray("expired"));
    // Comparing addresses checks that probe() gives the same object on each call.
    EXPECT_EQ(&PlayerHttpClients::probe(), &PlayerHttpClients::probe());
}
