/*
 * Checks how M3UParser::probeLink classifies a link's answer and when it turns to the proxy. A
 * fake HTTP server plays the provider, CountingProxy records the addresses it is asked for, and a
 * fake clock stands in for the delay before the proxy is tried. An answer from the provider, even
 * a refusal, must leave the proxy unused; an unreachable provider must lead to exactly one proxy
 * request.
 */
#include "features/playlist/data/m3u/m3u_parser.h"
#include "features/playlist/data/m3u/playlist_resource_proxy.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "task_wait.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers every probe that reaches the proxy with a playlist (or with `status`, relayed from the
// provider), and counts them.
class CountingProxy final : public PlaylistResourceProxy {
public:
    QCoro::Task<PlaylistProxyAnswer> fetch(QString url, CancelToken, std::optional<QString>, std::optional<QString>,
                                           std::optional<QString>) override
    {
        // Recorded before the answer is built, so a request counts whatever status is relayed.
        requestedUrls << url;
        PlaylistProxyAnswer answer;
        answer.status = status;
        answer.streamed = true;
        answer.headers.set("x-proxy-streaming-version", "1");
        answer.body = std::make_shared<BufferedByteStream>(QList<QByteArray>{QByteArrayLiteral("#EXTM3U\n")});
        answer.cancel = [] {};
        co_return answer;
    }
    QStringList requestedUrls;
    // Read at each fetch, so a test sets it before it starts the probe.
    int status = 200;
};

class M3uLinkProbeTest : public ::testing::Test {
protected:
    // Each call builds a new parser, while transport, proxy and clock are shared within one test.
    M3uLinkProbe probe(const QString &link)
    {
        M3UParser parser(transport, &proxy, clock);
        return ::waitFor(parser.probeLink(link, CancelToken(), std::nullopt));
    }

    FakeHttpServer server;
    std::shared_ptr<HttpTransport> transport = std::make_shared<HttpTransport>();
    CountingProxy proxy;
    FakeClock clock;
};

} // namespace

TEST_F(M3uLinkProbeTest, ClassifiesWhatTheProviderAnswers)
{
    struct Case {
        const char *name;
        int status;
        std::string body;
        std::string contentType;
        std::optional<M3uFormat> format;
    };
    // A refused request carries its status but no format, which is different from an unrecognized
    // body.
    const std::vector<Case> cases = {
        {"playlist", 200, "#EXTM3U\n#EXTINF:-1,News\nhttp://p/1.ts\n", "audio/x-mpegurl", M3uFormat::m3u},
        {"login page", 200, "<!DOCTYPE html><html><body>Login</body></html>", "text/html", M3uFormat::html},
        {"empty body", 200, "", "text/plain", M3uFormat::unrecognized},
        {"refused", 403, "forbidden", "text/plain", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.respond("GET", "/get.php", c.status, c.body, c.contentType);

        const M3uLinkProbe result = probe(server.url(QStringLiteral("/get.php?username=u&password=p")).toString());

        EXPECT_EQ(result.statusCode, c.status);
        EXPECT_EQ(result.format, c.format);
    }
    EXPECT_TRUE(proxy.requestedUrls.isEmpty());
}

TEST_F(M3uLinkProbeTest, AnUnreachableProviderIsAskedThroughTheProxyAfterTheDelay)
{
    // Nothing listens on this port once the server is gone.
    const QString link = QStringLiteral("http://127.0.0.1:%1/get.php").arg(FakeHttpServer().port());
    // The fake clock moves only when advanced. The ticker adds a whole delay every 10 ms while
    // waitFor runs, so the test need not know when the probe begins to wait.
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(M3UParser::kProxyProbeDelay); });
    ticker.start(10);

    const M3uLinkProbe result = probe(link);

    EXPECT_EQ(result.statusCode, 200);
    EXPECT_EQ(result.format, M3uFormat::m3u);
    EXPECT_EQ(proxy.requestedUrls, QStringList({link}));
}

TEST_F(M3uLinkProbeTest, ARefusedConnectionStaysUnreachableWhateverErrorTheProxyRelays)
{
    const QString link = QStringLiteral("http://127.0.0.1:%1/get.php").arg(FakeHttpServer().port());
    // A 404 relayed by the proxy must not pass for the provider's answer: the original connection
    // error is what the caller gets, without a status.
    proxy.status = 404;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(M3UParser::kProxyProbeDelay); });
    ticker.start(10);

    try {
        probe(link);
        // Does not end the test, so the proxy requests are still compared below.
        ADD_FAILURE() << "the probe reported an answer";
    } catch (const HttpError &failure) {
        EXPECT_EQ(failure.type(), HttpClientErrorType::connectionError);
        EXPECT_FALSE(failure.statusCode());
    }
    EXPECT_EQ(proxy.requestedUrls, QStringList({link}));
}
