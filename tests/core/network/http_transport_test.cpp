#include "core/network/http_transport.h"

#include "core/errors/error_handler.h"

#include "core/network/network_test_support.h"
#include "fake_clock.h"
#include "fake_http_server.h"

#include <QTest>

#include <atomic>

using namespace std::chrono_literals;

namespace {

// Sends "one" and "two" as chunks of a body that ends normally.
void answerInTwoChunks(httplib::Response &response)
{
    // A type the server does not compress, so each chunk leaves at once.
    response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink &sink) {
        for (const std::string chunk : {"one", "two"})
            sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
    });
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
        ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requests().empty(); }, 20000));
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
    server.on("GET", "/whole",
              [](const httplib::Request &, httplib::Response &response) { answerInTwoChunks(response); });
    // Announces 100 bytes and breaks the connection once the client has read the first chunk, so that
    // chunk cannot be lost with it.
    server.on("GET", "/broken", [this](const httplib::Request &, httplib::Response &response) {
        response.set_content_provider(100, "application/octet-stream", [this](size_t, size_t, httplib::DataSink &sink) {
            sink.write("first", 5);
            for (int i = 0; i < 5000 && !released; ++i)
                std::this_thread::sleep_for(1ms);
            return false;
        });
    });
    server.on("GET", "/short", [](const httplib::Request &, httplib::Response &response) {
        response.set_content_provider(100, "application/octet-stream", [](size_t, size_t, httplib::DataSink &sink) {
            sink.write("only ten b", 10);
            return false;
        });
    });

    const auto whole = settle(transport.send(request("/whole", ResponseBody::stream)));
    ASSERT_TRUE(whole.value);
    EXPECT_EQ(whole.value->status, 200);
    EXPECT_EQ(::waitFor(readAllChunks(*whole.value->stream)), "onetwo");

    const auto broken = settle(transport.send(request("/broken", ResponseBody::stream)));
    ASSERT_TRUE(broken.value);
    EXPECT_EQ(::waitFor(broken.value->stream->next()), "first");
    released = true;
    EXPECT_EQ(settle(broken.value->stream->next()).errorAs<HttpError>().type(), HttpClientErrorType::connectionError);

    const auto buffered = settle(transport.send(request("/short")));
    EXPECT_EQ(buffered.errorAs<HttpError>().type(), HttpClientErrorType::connectionError);
}

TEST_F(HttpTransportTest, RefusedStatusCarriesTheAnswer)
{
    server.respond("GET", "/missing", 404, R"({"message":"Not here"})");

    const HttpError error = settle(transport.send(request("/missing"))).errorAs<HttpError>();

    EXPECT_EQ(error.type(), HttpClientErrorType::badResponse);
    ASSERT_TRUE(error.response());
    EXPECT_EQ(error.response()->status, 404);
    EXPECT_EQ(error.response()->json()["message"].toString(), "Not here");

    const auto handled =
        std::dynamic_pointer_cast<const NetworkException>(ErrorHandler::handle(std::make_exception_ptr(error)));
    ASSERT_TRUE(handled);
    EXPECT_EQ(handled->code(), "HTTP_ERROR");
    EXPECT_EQ(handled->statusCode(), 404);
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

    EXPECT_EQ(::waitFor(std::move(pending)).errorAs<HttpError>().type(), HttpClientErrorType::cancel);
    EXPECT_EQ(settle(transport.send(slow)).errorAs<HttpError>().type(), HttpClientErrorType::cancel);
}

TEST_F(HttpTransportTest, ATransportDestroyedMidRequestCancelsIt)
{
    holdAnswers("/slow");
    auto shortLived = std::make_unique<HttpTransport>(clock);

    QCoro::Task<Settled<HttpResponse>> pending = settleTask(shortLived->send(request("/slow")));
    waitUntilServerHasTheRequest();
    shortLived.reset();

    EXPECT_EQ(::waitFor(std::move(pending)).errorAs<HttpError>().type(), HttpClientErrorType::cancel);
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

    EXPECT_EQ(::waitFor(std::move(pending)).errorAs<HttpError>().type(), HttpClientErrorType::receiveTimeout);
}

TEST_F(HttpTransportTest, ClosedPortIsAConnectionError)
{
    QUrl closed;
    {
        FakeHttpServer gone;
        closed = gone.url(QStringLiteral("/nothing"));
    }

    const HttpError error = settle(transport.send(HttpRequest::get(closed.toString()))).errorAs<HttpError>();

    EXPECT_EQ(error.type(), HttpClientErrorType::connectionError);
    EXPECT_FALSE(error.response());
}
