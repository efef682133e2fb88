#include "core/network/http_transport.h"

#include "core/network/network_test_support.h"
#include "fake_clock.h"
#include "fake_http_server.h"

#include <QTest>

#include <atomic>

using namespace std::chrono_literals;

namespace {

// Sends `chunks`, then either ends the body or drops the connection in the middle of it.
FakeHttpServer::Handler chunkedBody(std::vector<std::string> chunks, bool breakOff)
{
    return [chunks, breakOff](const httplib::Request &, httplib::Response &response) {
        // A type the server does not compress, so each chunk leaves at once.
        response.set_chunked_content_provider("application/octet-stream",
                                              [chunks, breakOff](size_t, httplib::DataSink &sink) {
                                                  for (const std::string &chunk : chunks) {
                                                      sink.write(chunk.data(), chunk.size());
                                                      std::this_thread::sleep_for(20ms);
                                                  }
                                                  if (breakOff)
                                                      return false;
                                                  sink.done();
                                                  return true;
                                              });
    };
}

QCoro::Task<QList<QByteArray>> readChunks(ByteStream &stream, QList<QByteArray> &seen)
{
    while (true) {
        const std::optional<QByteArray> chunk = co_await stream.next();
        if (!chunk)
            co_return seen;
        seen.append(*chunk);
    }
}

} // namespace

class HttpTransportTest : public ::testing::Test {
protected:
    ~HttpTransportTest() override { released = true; }

    HttpRequest request(const QString &path, ResponseBody body = ResponseBody::buffered) const
    {
        HttpRequest request = HttpRequest::get(server.url(path).toString());
        request.responseBody = body;
        return request;
    }

    // Holds the answer until the test ends, so that only the clock can end the wait.
    void holdAnswers(const std::string &path)
    {
        server.on("GET", path, [this](const httplib::Request &, httplib::Response &response) {
            for (int i = 0; i < 5000 && !released; ++i)
                std::this_thread::sleep_for(1ms);
            response.set_content("late", "text/plain");
        });
    }

    void waitUntilServerHasTheRequest()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requests().empty(); }));
        // The notice that the request went out comes from the network thread a moment later.
        QTest::qWait(50);
    }

    FakeHttpServer server;
    FakeClock clock;
    HttpTransport transport{clock};
    std::atomic<bool> released{false};
};

TEST_F(HttpTransportTest, StreamedBodyArrivesAndABrokenOneFailsAfterItsFirstChunk)
{
    server.on("GET", "/whole", chunkedBody({"one", "two"}, false));
    server.on("GET", "/broken", chunkedBody({"first"}, true));

    const auto whole = settle(transport.send(request("/whole", ResponseBody::stream)));
    ASSERT_TRUE(whole.value);
    EXPECT_EQ(whole.value->status, 200);
    EXPECT_EQ(::waitFor(readAllChunks(*whole.value->stream)), "onetwo");

    const auto broken = settle(transport.send(request("/broken", ResponseBody::stream)));
    ASSERT_TRUE(broken.value);
    QList<QByteArray> seen;
    const auto read = settle(readChunks(*broken.value->stream, seen));
    EXPECT_EQ(seen.join(), "first");
    EXPECT_EQ(read.errorAs<HttpError>().kind(), HttpErrorKind::connectionError);

    const auto buffered = settle(transport.send(request("/broken")));
    EXPECT_EQ(buffered.errorAs<HttpError>().kind(), HttpErrorKind::connectionError);
}

TEST_F(HttpTransportTest, RefusedStatusCarriesTheAnswer)
{
    server.respond("GET", "/missing", 404, R"({"message":"Not here"})");

    const HttpError error = settle(transport.send(request("/missing"))).errorAs<HttpError>();

    EXPECT_EQ(error.kind(), HttpErrorKind::badResponse);
    ASSERT_TRUE(error.response());
    EXPECT_EQ(error.response()->status, 404);
    EXPECT_EQ(error.response()->json()["message"].toString(), "Not here");
}

TEST_F(HttpTransportTest, CancelStopsAWaitingRequest)
{
    holdAnswers("/slow");
    HttpRequest slow = request("/slow");
    CancelToken token;
    slow.cancelToken = token;

    QCoro::Task<Settled<HttpResponse>> pending = settleTask(transport.send(slow));
    waitUntilServerHasTheRequest();
    token.cancel();

    EXPECT_EQ(::waitFor(std::move(pending)).errorAs<HttpError>().kind(), HttpErrorKind::cancel);
    EXPECT_EQ(settle(transport.send(slow)).errorAs<HttpError>().kind(), HttpErrorKind::cancel);
}

TEST_F(HttpTransportTest, SilenceAfterTheRequestIsAReceiveTimeoutOnTheClock)
{
    holdAnswers("/silent");
    HttpRequest silent = request("/silent");
    silent.connectTimeout = 5s;
    silent.receiveTimeout = 30s;

    QCoro::Task<Settled<HttpResponse>> pending = settleTask(transport.send(silent));
    waitUntilServerHasTheRequest();
    clock.advance(29s);
    EXPECT_FALSE(pending.isReady());
    clock.advance(1s);

    EXPECT_EQ(::waitFor(std::move(pending)).errorAs<HttpError>().kind(), HttpErrorKind::receiveTimeout);
}

TEST_F(HttpTransportTest, ClosedPortIsAConnectionError)
{
    QUrl closed;
    {
        FakeHttpServer gone;
        closed = gone.url(QStringLiteral("/nothing"));
    }

    const HttpError error = settle(transport.send(HttpRequest::get(closed.toString()))).errorAs<HttpError>();

    EXPECT_EQ(error.kind(), HttpErrorKind::connectionError);
    EXPECT_FALSE(error.response());
}
