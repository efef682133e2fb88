/*
 * Runs the proxy client against a local HTTP server and a fake clock. A fetch first probes the
 * capability endpoint, then takes either the streaming route or the older buffered route,
 * depending on the answer. Tests script those answers, fetch through the fixture, and then check
 * the body, the recorded requests and the client's metrics. The server works in real time, while
 * the lifetime of a remembered probe result follows the fake clock, so tests expire it by
 * advancing that clock.
 */
#include "core/network/proxy_resource_client.h"

#include "core/config/api_config.h"
#include "core/network/backend_api_client.h"

#include "core/network/network_test_support.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "in_memory_stores.h"

#include <atomic>

using namespace std::chrono_literals;

namespace {

const QString kApiKey = QStringLiteral("orvik") + QString(64, 'd');
// The plus sign, the percent sequence and the space check query encoding: sent unescaped, "+"
// would arrive as a space and "%41" as "A", and the comparison with the received url parameter
// would fail.
const QString kProviderUrl = QStringLiteral("http://provider.example/get.php?username=u&password=p+w%41 x");

// Returns a value only so that it can run as a member initializer, between the construction of the
// server and that of the clients.
bool pointConfigurationAt(const FakeHttpServer &backend)
{
    ApiConfig::overrideForTesting(backend.url(QStringLiteral("/api")).toString(), kApiKey);
    return true;
}

// Takes the response by value so that the coroutine frame keeps it alive while the body is being
// read.
QCoro::Task<QByteArray> takeBody(ProxyResourceResponse response)
{
    co_return co_await readAllChunks(*response.stream());
}

} // namespace

class ProxyResourceClientTest : public ::testing::Test {
protected:
    // This runs before the members are destroyed, so a provider loop that still holds a body open
    // can leave early.
    ~ProxyResourceClientTest() override { released = true; }

    // The handler outlives this call, so it captures status and body by copy. Tests call this
    // again midway and rely on the newer answer replacing the earlier one.
    void answerCapability(int status, std::string body)
    {
        backend.on("GET", "/api/proxy/capabilities", [=](const httplib::Request &, httplib::Response &response) {
            // Slow enough for concurrent fetches to meet at the same probe.
            std::this_thread::sleep_for(50ms);
            response.status = status;
            response.set_content(body, "application/json");
        });
    }

    // Announces 100 bytes, streams `first`, then holds the body open until `released` and breaks off.
    void streamFirstChunkUntilReleased()
    {
        backend.on("GET", "/api/proxy/fetch/stream", [this](const httplib::Request &, httplib::Response &response) {
            response.set_content_provider(100, "application/octet-stream",
                                          [this](size_t, size_t, httplib::DataSink &sink) {
                                              sink.write("first", 5);
                                              // The count bounds the wait at 5000 sleeps of 1 ms,
                                              // so a test that never sets the flag cannot hold the
                                              // server thread forever.
                                              for (int i = 0; i < 5000 && !released; ++i)
                                                  std::this_thread::sleep_for(1ms);
                                              // Returning false with 5 of the 100 announced bytes
                                              // sent makes the client see a broken transfer
                                              // instead of a normal end.
                                              return false;
                                          });
        });
    }

    // Blocks until the fetch settles and returns a failure as a value. For a streamed response the
    // body may still be arriving at that point.
    Settled<ProxyResourceResponse> fetch(ProxyFetchOptions options = {})
    {
        return settle(proxy.fetch(kProviderUrl, std::move(options)));
    }

    std::size_t probes() const { return backend.requestsTo("/api/proxy/capabilities").size(); }

    // Members are built in declaration order: the server must exist before its address is
    // configured, and the clock and client before the proxy that uses them.
    FakeHttpServer backend;
    bool configured = pointConfigurationAt(backend);
    FakeClock clock;
    InMemoryPreferencesStore preferences;
    HttpClient client{std::make_shared<HttpTransport>(clock)};
    BackendApiClient backendClient{client, preferences};
    // The token is padded on purpose; the Authorization check expects it trimmed.
    ProxyResourceClient proxy{client, [] { return std::optional<QString>(QStringLiteral(" session-token ")); }, clock};
    // Atomic because the test thread sets it while a server thread polls it.
    std::atomic<bool> released{false};
};

TEST_F(ProxyResourceClientTest, ConcurrentFetchesShareOneProbeAndStream)
{
    answerCapability(200, R"({"proxyStreamingVersion":1})");
    backend.respond("GET", "/api/proxy/fetch/stream", 200, "#EXTM3U\n", "application/octet-stream",
                    {{"ETag", "\"v1\""}});
    ProxyFetchOptions options;
    options.userAgent = QStringLiteral("  VLC/3.0  ");
    options.etag = QStringLiteral("\"v0\"");
    options.lastModified = QStringLiteral("   ");

    // Both tasks start running when created, so the second fetch arrives while the first one's 50
    // ms probe is still open. Waiting for the first before creating the second would test the
    // remembered result instead of the shared probe.
    std::vector<QCoro::Task<Settled<ProxyResourceResponse>>> fetches;
    fetches.push_back(settleTask(proxy.fetch(kProviderUrl, options)));
    fetches.push_back(settleTask(proxy.fetch(kProviderUrl, options)));
    for (QCoro::Task<Settled<ProxyResourceResponse>> &fetch : fetches) {
        Settled<ProxyResourceResponse> result = ::waitFor(std::move(fetch));
        ASSERT_TRUE(result.value);
        EXPECT_EQ(result.value->transport(), ProxyResourceTransport::proxyStream);
        EXPECT_FALSE(result.value->buffered());
        EXPECT_EQ(result.value->headers().value("etag"), "\"v1\"");
        EXPECT_EQ(result.value->headers().value("ETAG"), "\"v1\"");
        EXPECT_EQ(::waitFor(takeBody(*result.value)), "#EXTM3U\n");
    }

    EXPECT_EQ(probes(), 1u);
    EXPECT_EQ(proxy.metrics().streamed, 2);
    const RecordedRequest sent = backend.requestsTo("/api/proxy/fetch/stream").at(0);
    EXPECT_EQ(sent.params.find("url")->second, kProviderUrl.toStdString());
    EXPECT_EQ(sent.params.find("userAgent")->second, "VLC/3.0");
    EXPECT_EQ(sent.header("If-None-Match"), "\"v0\"");
    // The last-modified option held only spaces, so it must count as absent rather than be sent as
    // a blank header.
    EXPECT_FALSE(sent.hasHeader("If-Modified-Since"));
    EXPECT_EQ(sent.header("Authorization"), "Bearer session-token");
    EXPECT_EQ(sent.header("apikey"), kApiKey.toStdString());
    EXPECT_EQ(sent.header("Accept"), "*/*");
}

TEST_F(ProxyResourceClientTest, OtherStreamingVersionFallsBackToTheJsonForm)
{
    answerCapability(200, R"({"proxyStreamingVersion":2})");
    backend.respond("GET", "/api/proxy/fetch", 200, R"({"data":"#EXTM3U"})");

    for (int i = 0; i < 2; ++i) {
        Settled<ProxyResourceResponse> result = fetch();
        ASSERT_TRUE(result.value);
        EXPECT_EQ(result.value->transport(), ProxyResourceTransport::proxyLegacyJson);
        EXPECT_TRUE(result.value->buffered());
        // The length is that of the unwrapped text, 7 bytes for "#EXTM3U", not that of the JSON
        // around it.
        EXPECT_EQ(result.value->contentLength(), 7);
        EXPECT_EQ(::waitFor(takeBody(*result.value)), "#EXTM3U");
    }

    EXPECT_EQ(proxy.metrics().fallbacks, 2);
    // The first fetch probes and the second reuses its result: one cache hit, but two fallbacks.
    EXPECT_EQ(proxy.metrics().cacheHits, 1);
    EXPECT_TRUE(backend.requestsTo("/api/proxy/fetch").at(0).params.count("userAgent") == 0);
}

TEST_F(ProxyResourceClientTest, LegacyServerIsRememberedButAnUnavailableProbeIsNot)
{
    backend.respond("GET", "/api/proxy/fetch", 200, "#EXTM3U", "text/plain");

    answerCapability(404, "{}");
    ASSERT_TRUE(fetch().value);
    ASSERT_TRUE(fetch().value);
    EXPECT_EQ(probes(), 1u);
    // A remembered 404 has expired once exactly 1800 s have passed, so the next fetch probes
    // again.
    clock.advance(1800s);
    ASSERT_TRUE(fetch().value);
    EXPECT_EQ(probes(), 2u);

    backend.clearRequests();
    // The second probe's 404 is still remembered here and must expire first, or the 503 would not
    // be asked for. A 503 is not kept, so the two fetches then make two probes.
    clock.advance(1800s);
    answerCapability(503, "{}");
    ASSERT_TRUE(fetch().value);
    ASSERT_TRUE(fetch().value);
    EXPECT_EQ(probes(), 2u);
}

TEST_F(ProxyResourceClientTest, NotModifiedGivesAnEmptyBodyOnBothTransports)
{
    backend.respond("GET", "/api/proxy/fetch/stream", 304, "");
    backend.respond("GET", "/api/proxy/fetch", 304, "");
    ProxyFetchOptions conditional;
    conditional.etag = QStringLiteral("\"v1\"");

    for (const std::string capability : {R"({"proxyStreamingVersion":1})", R"({"proxyStreamingVersion":0})"}) {
        SCOPED_TRACE(capability);
        // Expires the verdict of the previous pass; otherwise the second pass would reuse version
        // 1 and never reach the buffered route.
        clock.advance(1800s);
        answerCapability(200, capability);
        Settled<ProxyResourceResponse> result = fetch(conditional);
        ASSERT_TRUE(result.value);
        EXPECT_EQ(result.value->status(), 304);
        EXPECT_EQ(result.value->contentLength(), std::nullopt);
        EXPECT_EQ(::waitFor(takeBody(*result.value)), QByteArray());
    }
}

TEST_F(ProxyResourceClientTest, StreamBrokenAfterItsFirstChunkIsInterrupted)
{
    answerCapability(200, R"({"proxyStreamingVersion":1})");
    streamFirstChunkUntilReleased();

    Settled<ProxyResourceResponse> result = fetch();
    ASSERT_TRUE(result.value);
    const std::shared_ptr<ByteStream> body = result.value->stream();

    // Reading the first chunk before releasing the server puts the break after data was delivered.
    // The fetch itself has already succeeded, so the failure surfaces from the next read and
    // counts as a late one.
    EXPECT_EQ(::waitFor(body->next()), "first");
    released = true;
    EXPECT_TRUE(settle(body->next()).errorAs<ProxyStreamInterruptedException>().cause());
    EXPECT_EQ(proxy.metrics().lateFailures, 1);
    // The body can be taken only once per response.
    EXPECT_THROW(result.value->stream(), std::logic_error);
}

TEST_F(ProxyResourceClientTest, CancelStopsTheTransferOnce)
{
    answerCapability(200, R"({"proxyStreamingVersion":1})");
    streamFirstChunkUntilReleased();
    CancelToken token;
    ProxyFetchOptions options;
    // The token copy shares its state with the local one, which is how cancelling the response
    // becomes visible through the local token below.
    options.cancelToken = token;

    Settled<ProxyResourceResponse> result = fetch(options);
    ASSERT_TRUE(result.value);
    const std::shared_ptr<ByteStream> body = result.value->stream();
    EXPECT_EQ(::waitFor(body->next()), "first");
    result.value->cancel();
    // A repeated cancel must do no harm. The server is still holding the body open here, so it is
    // the cancel that ends the next read.
    result.value->cancel();

    EXPECT_TRUE(token.isCancelled());
    EXPECT_EQ(token.reason(), "cancelled");
    const auto interrupted = settle(body->next()).errorAs<ProxyStreamInterruptedException>();
    EXPECT_NE(QString::fromStdString(interrupted.what()).indexOf("cancel"), -1);
}

TEST_F(ProxyResourceClientTest, UnknownLegacyBodyIsAFormatError)
{
    // A 405 from the probe leads to the buffered route just as a 404 does; there, a "data" value
    // that is a number cannot be used as a body.
    answerCapability(405, "{}");
    backend.respond("GET", "/api/proxy/fetch", 200, R"({"data":42})");

    EXPECT_EQ(fetch().errorAs<ParseException>().message(), "Format de réponse proxy invalide");
}
