/*
 * Checks how HttpTransport delivers bodies, follows redirects, checks certificates and names its
 * failures. Requests go over real sockets to local servers: an HTTP server for ordinary answers
 * and a scripted one where the exact bytes matter. Timeouts run on the fake clock, so a test first
 * waits in real time until the server has the request and only then moves the clock. Failures are
 * compared by HttpError type, and for redirects by network error. Requests with readsBodyItself
 * set take a separate path, which has to behave like the usual one.
 */
#include "core/network/http_transport.h"

#include "core/errors/error_handler.h"

#include "core/network/network_test_support.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "gzip_text.h"
#include "scripted_socket_server.h"
#include "test_tls_identity.h"

#include <QTest>

#include <atomic>

using namespace std::chrono_literals;

namespace {

// Sends "one" and "two" as chunks of a body that ends normally.
void answerInTwoChunks(httplib::Response &response)
{
    // A type the server does not compress, so each chunk leaves at once.
    response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink &sink) {
        // Two separate writes make two chunks; done() then sends the closing one, without which
        // the body would count as cut.
        for (const std::string chunk : {"one", "two"})
            sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
    });
}

} // namespace

class HttpTransportTest : public ::testing::Test {
protected:
    // Runs before the members are destroyed, so a handler still holding its answer lets go and the
    // server need not sit out the 5 s limit.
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
            // Ends after about 5 s of real time even if nothing releases it.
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
    // Declared after the clock it runs on, so it is destroyed before it.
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
        // Announces 100 bytes and sends 5. Returning false makes the server drop the connection,
        // which the client must report as an error and not as an end.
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
    // The status is there before the body has been read, as a streamed send finishes with the
    // headers.
    EXPECT_EQ(whole.value->status, 200);
    EXPECT_EQ(::waitFor(readAllChunks(*whole.value->stream)), "onetwo");

    const auto broken = settle(transport.send(request("/broken", ResponseBody::stream)));
    // The send itself succeeds; the break shows only on a later next().
    ASSERT_TRUE(broken.value);
    EXPECT_EQ(::waitFor(broken.value->stream->next()), "first");
    // Must come after the first chunk was read, as it lets the handler break the connection.
    released = true;
    EXPECT_EQ(settle(broken.value->stream->next()).errorAs<HttpError>().type(), HttpClientErrorType::connectionError);

    // Buffered, the same kind of break fails the whole send, so no caller takes 10 of 100 bytes
    // for the answer.
    const auto buffered = settle(transport.send(request("/short")));
    EXPECT_EQ(buffered.errorAs<HttpError>().type(), HttpClientErrorType::connectionError);
}

// What a streamed body that the client reads itself tells of its end, framing by framing, as the bytes
// come on the wire: a length that was met, the zero-size chunk (with or without a trailer) or the end of
// a compressed body say that it arrived whole; a cut one fails, and one the server ended by closing the
// connection ends without saying.
TEST(HttpBodyEndTest, AMetLengthTheLastChunkOrACompressedEndSayTheBodyArrivedWhole)
{
    // Long enough to fill many chunks of 4096 bytes, so the cuts below fall in the middle of the
    // body.
    std::string text;
    for (int i = 0; i < 3000; ++i)
        text += "#EXTINF:-1,Channel " + std::to_string(i) + "\nhttp://p/live/u/p/" + std::to_string(i) + ".ts\n";
    const std::string half = text.substr(0, text.size() / 2);
    const std::string gzip = gzipped(text);
    const auto length = [](const std::string &body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n"; };
    const std::string chunked = "Transfer-Encoding: chunked\r\n";
    const std::string gzipEncoding = "Content-Encoding: gzip\r\n";
    const std::string chunks = chunkedBody(text, 4096, true);
    // "1000\r\n", the 4096 bytes of the first chunk and their line end.
    const size_t secondChunk = 6 + 4096 + 2;

    // `notMarked` is a body that ended without an error but without a sign that it was all there;
    // `cut` has to fail.
    enum class End { whole, notMarked, cut };
    // The cuts count from the second size line: 2 more bytes leave just "10" of "1000", and 6 +
    // 100 end inside its data. Dropping the last 2 bytes takes the blank line that closes the
    // trailer. The final 8 bytes of gzip are its checksum and length. For deflate, 15 is zlib's
    // window size with the zlib wrapper and -15 the same without it, and both forms must be read.
    const struct {
        const char *name;
        std::string answer;
        End end;
    } cases[] = {
        {"length met", scriptedAnswer(length(text), text), End::whole},
        {"length not met", scriptedAnswer(length(text), half), End::cut},
        {"chunked, last chunk sent", scriptedAnswer(chunked, chunks), End::whole},
        {"chunked, last chunk and a trailer", scriptedAnswer(chunked, chunkedBody(text, 4096, false) + "0\r\nExpires: 0\r\n\r\n"), End::whole},
        {"chunked, in chunks of one byte", scriptedAnswer(chunked, chunkedBody(text, 1, true)), End::whole},
        {"chunked, cut between chunks", scriptedAnswer(chunked, chunkedBody(half, 4096, false)), End::cut},
        {"chunked, cut inside a chunk", scriptedAnswer(chunked, chunks.substr(0, secondChunk + 6 + 100)), End::cut},
        {"chunked, cut inside a size line", scriptedAnswer(chunked, chunks.substr(0, secondChunk + 2)), End::cut},
        {"chunked, cut inside the trailer", scriptedAnswer(chunked, chunks.substr(0, chunks.size() - 2)), End::cut},
        {"chunked, bad size line", scriptedAnswer(chunked, chunks.substr(0, secondChunk) + "zz\r\n" + chunks.substr(secondChunk + 6)), End::cut},
        {"closed by the server", scriptedAnswer("", text), End::notMarked},
        {"gzip, length met", scriptedAnswer(gzipEncoding + length(gzip), gzip), End::whole},
        {"gzip, length not met", scriptedAnswer(gzipEncoding + length(gzip), gzip.substr(0, gzip.size() / 2)), End::cut},
        {"gzip, chunked, last chunk sent", scriptedAnswer(gzipEncoding + chunked, chunkedBody(gzip, 4096, true)), End::whole},
        {"gzip, chunked, cut", scriptedAnswer(gzipEncoding + chunked, chunkedBody(gzip.substr(0, gzip.size() / 2), 4096, false)), End::cut},
        {"gzip, closed at its end", scriptedAnswer(gzipEncoding, gzip), End::whole},
        {"gzip, closed mid-way", scriptedAnswer(gzipEncoding, gzip.substr(0, gzip.size() / 2)), End::cut},
        {"gzip without its trailer", scriptedAnswer(gzipEncoding, gzip.substr(0, gzip.size() - 8)), End::cut},
        {"deflate", scriptedAnswer("Content-Encoding: deflate\r\n", packed(text, 15)), End::whole},
        {"bare deflate", scriptedAnswer("Content-Encoding: deflate\r\n", packed(text, -15)), End::whole},
    };
    HttpTransport transport;
    for (const auto &[name, answer, end] : cases) {
        SCOPED_TRACE(name);
        // A server for each case. It lives to the end of the round, past the reading of the body.
        ScriptedSocketServer server(answer);
        HttpRequest request = HttpRequest::get(server.url().toString());
        request.responseBody = ResponseBody::stream;
        request.readsBodyItself = true;
        const auto sent = settle(transport.send(request));
        // Cut answers pass here too, since their heads are sound; the failure belongs to the
        // reading.
        ASSERT_TRUE(sent.value);
        const auto body = settle(readAllChunks(*sent.value->stream));
        if (end == End::cut) {
            EXPECT_EQ(body.errorAs<HttpError>().type(), HttpClientErrorType::connectionError);
            continue;
        }
        ASSERT_TRUE(body.value);
        // Asked only after the stream was read to its end, when it is known how the body ended.
        EXPECT_EQ(sent.value->stream->arrivedWhole(), end == End::whole);
        // Compared with the plain text for compressed rows too, so the stream hands out unpacked
        // bytes.
        EXPECT_EQ(body.value->toStdString(), text);
    }
}

// A request that reads its body itself still travels as the network layer would take it: redirects within
// their limit with the cookies they set, never from https to http, TLS checked against the transport's
// settings, and no header that a value from outside could split.
TEST(HttpBodyReadItselfTest, RedirectsTlsAndHeadersGoAsOverTheNetworkLayer)
{
    FakeHttpServer plain;
    // The cookie is set on the redirect itself and the target is relative with a query, so
    // following it takes both cookie handling and address resolution.
    plain.on("GET", "/start", [](const httplib::Request &, httplib::Response &response) {
        response.status = 302;
        response.set_header("Set-Cookie", "session=s1; Path=/");
        response.set_header("Location", "/end?n=1");
    });
    plain.on("GET", "/end", [](const httplib::Request &request, httplib::Response &response) {
        // The cookie's return shows in the body, as "done" or "no cookie".
        response.set_content(request.get_header_value("Cookie") == "session=s1" ? "done" : "no cookie", "text/plain");
    });
    plain.respond("GET", "/loop", 302, "", "text/plain", {{"Location", "/loop"}});
    FakeHttpServer tls(&TestTlsIdentity::instance());
    tls.respond("GET", "/secure", 200, "safe", "text/plain");
    // Leads from https to an http address that does answer, so only the rule against the downgrade
    // can stop it.
    tls.respond("GET", "/down", 302, "", "text/plain", {{"Location", plain.url("/end").toString().toStdString()}});

    HttpTransport transport;
    QSslConfiguration trusting = QSslConfiguration::defaultConfiguration();
    // Replaces the list of authorities by the test server's own certificate, making that the one
    // root this transport accepts.
    trusting.setCaCertificates({QSslCertificate(TestTlsIdentity::instance().certificatePem())});
    transport.setSslConfiguration(trusting);
    const auto get = [&transport](const QUrl &url, int maxRedirects, HttpHeaders headers = {}) {
        HttpRequest request = HttpRequest::get(url.toString());
        request.readsBodyItself = true;
        request.maxRedirects = maxRedirects;
        request.headers = std::move(headers);
        // Lets a 302 come back as an answer; otherwise the status check could turn an unfollowed
        // redirect into an error.
        request.acceptStatus = [](int status) { return status <= 399; };
        return settle(transport.send(request));
    };

    const auto followed = get(plain.url("/start"), 5, {{"User-Agent", "Orvik test"}});
    ASSERT_TRUE(followed.value);
    EXPECT_EQ(followed.value->body, "done");
    // The response names the address reached at the end, not the one asked for.
    EXPECT_EQ(followed.value->url, plain.url("/end?n=1"));
    const RecordedRequest end = plain.requestsTo("/end").back();
    EXPECT_EQ(end.header("User-Agent"), "Orvik test");
    // Added by the transport, as the request did not set it.
    EXPECT_EQ(end.header("Accept-Encoding"), "gzip, deflate");
    EXPECT_EQ(end.header("Host"), QStringLiteral("127.0.0.1:%1").arg(plain.port()).toStdString());

    // A limit of 0 means do not follow, and the 302 is the result. Running out of a limit above 0
    // is an error, as with /loop next.
    const auto unfollowed = get(plain.url("/start"), 0);
    ASSERT_TRUE(unfollowed.value);
    EXPECT_EQ(unfollowed.value->status, 302);

    EXPECT_EQ(get(plain.url("/loop"), 3).errorAs<HttpError>().networkError(), QNetworkReply::TooManyRedirectsError);
    // The first request and the three redirects allowed; the fourth is refused before it is sent.
    EXPECT_EQ(plain.requestsTo("/loop").size(), 4u);

    const auto secure = get(tls.url("/secure"), 5);
    ASSERT_TRUE(secure.value);
    EXPECT_EQ(secure.value->body, "safe");
    EXPECT_EQ(get(tls.url("/down"), 5).errorAs<HttpError>().networkError(), QNetworkReply::InsecureRedirectError);

    // Has no settings of its own, so the test certificate leads to no authority it knows.
    HttpTransport untrusting;
    HttpRequest checked = HttpRequest::get(tls.url("/secure").toString());
    checked.readsBodyItself = true;
    EXPECT_EQ(settle(untrusting.send(checked)).errorAs<HttpError>().type(), HttpClientErrorType::badCertificate);

    // Empties the record, so that the check below shows nothing was sent and not merely a harmless
    // request.
    plain.clearRequests();
    // Written out as it stands, the line break in the value would start a second header. The
    // request has to fail before a byte leaves.
    const auto split = get(plain.url("/end"), 5, {{"If-None-Match", "\"v1\"\r\nX-Injected: 1"}});
    EXPECT_EQ(split.errorAs<HttpError>().type(), HttpClientErrorType::unknown);
    EXPECT_TRUE(plain.requests().empty());
}

TEST_F(HttpTransportTest, RefusedStatusCarriesTheAnswer)
{
    server.respond("GET", "/missing", 404, R"({"message":"Not here"})");

    const HttpError error = settle(transport.send(request("/missing"))).errorAs<HttpError>();

    EXPECT_EQ(error.type(), HttpClientErrorType::badResponse);
    // The error keeps the server's answer, so callers can read the message in its body.
    ASSERT_TRUE(error.response());
    EXPECT_EQ(error.response()->status, 404);
    EXPECT_EQ(error.response()->json()["message"].toString(), "Not here");

    // The cast gives null if the handler maps the error to another exception type, which the
    // assertion catches.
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
    // The request's token and the local one share their state, so cancelling the local one reaches
    // the request under way.
    slow.cancelToken = token;

    QCoro::Task<Settled<HttpResponse>> pending = settleTask(transport.send(slow));
    // Cancelling sooner would test a request not yet sent, which is the case of the last check.
    waitUntilServerHasTheRequest();
    token.cancel();

    EXPECT_EQ(::waitFor(std::move(pending)).errorAs<HttpError>().type(), HttpClientErrorType::cancel);
    // A cancelled token stays cancelled: the second send ends the same way though the server would
    // hold its answer.
    EXPECT_EQ(settle(transport.send(slow)).errorAs<HttpError>().type(), HttpClientErrorType::cancel);
}

TEST_F(HttpTransportTest, ATransportDestroyedMidRequestCancelsIt)
{
    holdAnswers("/slow");
    auto shortLived = std::make_unique<HttpTransport>(clock);

    QCoro::Task<Settled<HttpResponse>> pending = settleTask(shortLived->send(request("/slow")));
    waitUntilServerHasTheRequest();
    // Destroyed with the request open. The task must still finish, or whoever awaits it would wait
    // for ever.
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
    // The request has to be out before the clock moves; otherwise the 29 s could be charged to the
    // 5 s connect limit.
    waitUntilServerHasTheRequest();
    clock.advance(29s);
    // 29 s is far beyond the connect limit, so that one no longer applies; the receive limit is
    // met at exactly 30 s.
    EXPECT_FALSE(pending.isReady());
    clock.advance(1s);

    EXPECT_EQ(::waitFor(std::move(pending)).errorAs<HttpError>().type(), HttpClientErrorType::receiveTimeout);
}

TEST_F(HttpTransportTest, ClosedPortIsAConnectionError)
{
    QUrl closed;
    {
        // Lends a port that was free a moment ago. At the end of the block the server is gone and
        // nothing listens there.
        FakeHttpServer gone;
        closed = gone.url(QStringLiteral("/nothing"));
    }

    const HttpError error = settle(transport.send(HttpRequest::get(closed.toString()))).errorAs<HttpError>();

    EXPECT_EQ(error.type(), HttpClientErrorType::connectionError);
    // No answer came, so the error carries none, unlike a refused status.
    EXPECT_FALSE(error.response());
}
