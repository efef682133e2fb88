// The backend's resource proxy through the player's own client: it streams what the provider answers,
// status and validators included, only for a signed-in client, and answers 502 for a provider that
// cannot be reached.
#include "app/sync/sync_installations_fixture.h"
#include "core/config/api_config.h"
#include "core/network/proxy_resource_client.h"
#include "fake_http_server.h"

namespace {

class ResourceProxyFamilyTest : public SyncInstallationsTest {
protected:
    // Points the API configuration at the fixture's backend before a test body builds its
    // ProxyResourceClient. The client member is already built by then, but it has default options
    // and takes no address from here.
    ResourceProxyFamilyTest() { ApiConfig::overrideForTesting(s_backend->apiBaseUrl(), DevBackendProcess::kApiKey); }

    HttpClient client{std::make_shared<HttpTransport>(), HttpClientOptions{}};
};

// Takes the response by value: the coroutine keeps its own copy in its frame, so the stream stays
// alive while the read is suspended, even if the caller's object is gone.
QCoro::Task<QByteArray> bodyOf(ProxyResourceResponse response)
{
    co_return co_await readAllChunks(*response.stream());
}

} // namespace

TEST_F(ResourceProxyFamilyTest, StreamsTheProvidersAnswerForASignedInClient)
{
    FakeHttpServer provider;
    // Acts as a provider with a validator. A request that carries the tag "v1" gets 304 without a
    // body; any other gets the playlist and the tag to use next time.
    provider.on("GET", "/list.m3u", [](const httplib::Request &request, httplib::Response &response) {
        if (request.get_header_value("If-None-Match") == "\"v1\"") {
            response.status = 304;
            return;
        }
        response.set_header("ETag", "\"v1\"");
        response.set_content("#EXTM3U\n", "audio/x-mpegurl");
    });
    provider.respond("GET", "/gone.m3u", 404, "not here", "text/plain");
    ProxyResourceClient proxy(client, [this] { return std::optional<QString>(accessToken); });

    ASSERT_EQ(::waitFor(proxy.resolveCapability()), ProxyStreamingCapability::ProxyStreamingSupported);
    ProxyResourceResponse first = ::waitFor(proxy.fetch(provider.url(QStringLiteral("/list.m3u")).toString()));
    EXPECT_EQ(first.status(), 200);
    EXPECT_EQ(first.transport(), ProxyResourceTransport::proxyStream);
    EXPECT_EQ(first.headers().value(QStringLiteral("etag")), std::optional<QString>(QStringLiteral("\"v1\"")));
    EXPECT_EQ(::waitFor(bodyOf(first)), QByteArrayLiteral("#EXTM3U\n"));

    // Sends the tag from the first answer back. A 304 shows that it reached the provider through
    // the proxy and that the provider's status came back unchanged.
    ProxyFetchOptions conditional;
    conditional.etag = QStringLiteral("\"v1\"");
    EXPECT_EQ(::waitFor(proxy.fetch(provider.url(QStringLiteral("/list.m3u")).toString(), conditional)).status(), 304);
    const ProxyResourceResponse gone = ::waitFor(proxy.fetch(provider.url(QStringLiteral("/gone.m3u")).toString()));
    EXPECT_EQ(gone.status(), 404);
    // The status alone could also mean that the backend has no such route; this header shows that
    // the proxy itself answered.
    EXPECT_TRUE(gone.headers().contains(QStringLiteral("x-proxy-streaming-version"))) << "the provider's status, relayed";
}

TEST_F(ResourceProxyFamilyTest, RefusesStrangersAndAnswersAnUnreachableProviderAsAGatewayFailure)
{
    FakeHttpServer provider;
    provider.respond("GET", "/list.m3u", 200, "#EXTM3U\n", "audio/x-mpegurl");
    const QString link = provider.url(QStringLiteral("/list.m3u")).toString();
    // Without a token the backend refuses with 401, which fetch returns as an ordinary response
    // and does not throw.
    ProxyResourceClient stranger(client, [] { return std::optional<QString>(); });
    EXPECT_EQ(::waitFor(stranger.fetch(link)).status(), 401);

    ProxyResourceClient proxy(client, [this] { return std::optional<QString>(accessToken); });
    // The temporary server is destroyed at the end of this statement, so the port was free a
    // moment ago and nothing listens on it now.
    const QString refused = QStringLiteral("http://127.0.0.1:%1/list.m3u").arg(FakeHttpServer().port());
    try {
        ::waitFor(proxy.fetch(refused));
        // Reached only if fetch returns. Unlike the 401 and 400 around it, the 502 is expected as
        // a thrown HttpError.
        ADD_FAILURE() << "an unreachable provider was answered";
    } catch (const HttpError &failure) {
        EXPECT_EQ(failure.statusCode(), 502);
    }
    // A link that is not a web address is the caller's mistake, so it gets 400 and not the gateway
    // failure.
    EXPECT_EQ(::waitFor(proxy.fetch(QStringLiteral("file:///etc/passwd"))).status(), 400);
}
