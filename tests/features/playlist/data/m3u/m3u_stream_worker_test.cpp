/*
 * Checks the playlist download from the socket up: scripted local servers play the provider, and
 * an in-memory proxy is the second road. The common path is the fixture, whose download() runs the
 * parser to its end and whose failure() turns what it throws into a PlaylistLoadError. Tests that
 * need size, pace or idle limits fill an M3uWorkerRequest and run an M3uStreamJob themselves,
 * because the fixture's parser call passes none. The proxy's list of requested addresses serves as
 * a second check: it must stay empty when the provider answered badly or slowly, and must grow
 * when it could not be reached.
 */
#include "features/playlist/data/m3u/isolate_stream_exception.h"
#include "features/playlist/data/m3u/m3u_parser.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/m3u/playlist_resource_proxy.h"

#include "fake_http_server.h"
#include "gzip_text.h"
#include "scripted_socket_server.h"
#include "task_wait.h"
#include "test_tls_identity.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <condition_variable>
#include <thread>

namespace {

// Two whole entries in 110 bytes, ending on the newline after the second address. Tests build on
// that ending: whatever is appended starts a third entry, and a body that stops exactly here shows
// no sign of a cut.
const std::string kPlaylist = "#EXTM3U\n#EXTINF:-1 group-title=\"News\",Info 24\nhttp://p/live/u/p/1.ts\n"
                              "#EXTINF:-1,Film\nhttp://p/movie/u/p/2.mkv\n";

// A resource proxy that answers from memory and counts its calls.
class FakeProxy final : public PlaylistResourceProxy {
public:
    QCoro::Task<PlaylistProxyAnswer> fetch(QString url, CancelToken, std::optional<QString>, std::optional<QString> etag,
                                           std::optional<QString>) override
    {
        // Noted before anything can throw, so a call that fails is counted as well.
        requestedUrls << url;
        lastEtag = etag;
        // Any value but 0 throws out of the fetch, so the caller gets no answer object to read or
        // cancel.
        if (backendFailure) {
            HttpResponse response;
            response.status = backendFailure;
            throw HttpError(HttpClientErrorType::badResponse, HttpRequest::get(url), response, QStringLiteral("proxy failed"));
        }
        PlaylistProxyAnswer answer;
        answer.status = status;
        answer.streamed = true;
        // With this header the status is taken as the provider's, without it as the backend's.
        // That decides the outcome: a marked 404 fails as a proxy download, an unmarked 502 gives
        // way to the error of the direct road.
        if (!backendRefusal)
            answer.headers.set("x-proxy-streaming-version", "1");
        if (announcesLength)
            answer.headers.set("content-length", QString::number(body.size()));
        answer.body = std::make_shared<BufferedByteStream>(QList<QByteArray>{body});
        // Captures this, so the proxy must outlive the answers it gives. As a fixture member it
        // does, since each download is waited for inside the test.
        answer.cancel = [this] { ++cancelled; };
        co_return answer;
    }
    int status = 200;
    // The backend's own error status, streamed without the provider's marker.
    bool backendRefusal = false;
    // A status of 500 or above the proxy client fails with.
    int backendFailure = 0;
    QByteArray body = QByteArray::fromStdString(kPlaylist);
    bool announcesLength = false;
    QStringList requestedUrls;
    std::optional<QString> lastEtag;
    int cancelled = 0;
};

// Notes the address of every request its client sends.
class RecordingInterceptor final : public HttpInterceptor {
public:
    QCoro::Task<HttpResponse> intercept(HttpRequest request, Next next) override
    {
        // Written down before the request goes on, so one whose connection or handshake fails is
        // in the list too.
        urls << request.url().toString();
        co_return co_await next(std::move(request));
    }
    QStringList urls;
};

// The proxy is handed to parsers and jobs as a plain address, so it belongs to the fixture, which
// outlives them. GoogleTest builds a new fixture for each test, so settings and counters start
// from their defaults.
class M3uDownloadTest : public ::testing::Test {
protected:
    M3UParseResult download(const QString &url, std::optional<QString> etag = std::nullopt,
                            std::optional<QString> previousHash = std::nullopt)
    {
        // waitFor returns once the task has finished, so the local parser outlives the coroutine
        // that runs on it.
        M3UParser parser(transport, &proxy);
        return ::waitFor(parser.parseStreaming(url, 5, etag, std::nullopt, previousHash, ChannelCleanRules::defaults(),
                                               QStringLiteral("  ")));
    }
    // The classified failure of a download that must fail.
    PlaylistLoadError failure(const QString &url, QString *text = nullptr)
    {
        try {
            download(url);
        } catch (const IsolateStreamException &error) {
            // Only this exception hands over its text; for other types *text keeps what the caller
            // had in it.
            if (text)
                *text = error.message();
            return PlaylistLoadErrors::of(std::current_exception());
        } catch (...) {
            return PlaylistLoadErrors::of(std::current_exception());
        }
        // ADD_FAILURE, because FAIL returns without a value and does not compile in a function
        // with a result. It marks the test as failed even where the caller expected unknown.
        ADD_FAILURE() << "the download of " << url.toStdString() << " succeeded";
        return PlaylistLoadError::unknown;
    }

    FakeHttpServer server;
    FakeProxy proxy;
    std::shared_ptr<HttpTransport> transport = std::make_shared<HttpTransport>();
};

} // namespace

TEST_F(M3uDownloadTest, PlainGzipChunkedAndRedirectedBodiesParseAlike)
{
    server.respond("GET", "/plain.m3u", 200, kPlaylist, "audio/x-mpegurl", {{"ETag", "\"v1\""}});
    server.respond("GET", "/packed.m3u", 200, gzipped(kPlaylist), "audio/x-mpegurl", {{"Content-Encoding", "gzip"}});
    server.on("GET", "/chunked.m3u", [](const httplib::Request &, httplib::Response &response) {
        // Sends at most 9 bytes per chunk, so lines are split at arbitrary places: the first chunk
        // is "#EXTM3U" with its newline and the "#" of the next line. The 110 bytes take twelve
        // full chunks and one of 2, then done() sends the closing chunk.
        response.set_chunked_content_provider("audio/x-mpegurl", [](size_t offset, httplib::DataSink &sink) {
            if (offset < kPlaylist.size())
                sink.write(kPlaylist.data() + offset, std::min<size_t>(9, kPlaylist.size() - offset));
            else
                sink.done();
            return true;
        });
    });
    server.respond("GET", "/old.m3u", 302, "", "text/plain", {{"Location", server.url("/plain.m3u").toString().toStdString()}});

    for (const char *path : {"/plain.m3u", "/packed.m3u", "/chunked.m3u", "/old.m3u"}) {
        SCOPED_TRACE(path);
        const M3UParseResult result = download(server.url(path).toString());
        // Asserted, not expected: the lines below index both channels and would run past a shorter
        // list.
        ASSERT_EQ(result.channels.size(), 2);
        EXPECT_EQ(result.channels.at(0).name, "Info 24");
        // The playlist gives this entry a duration of -1, which comes out as 0.
        EXPECT_EQ(result.channels.at(1).duration, 0);
        EXPECT_FALSE(result.notModified);
        EXPECT_EQ(result.contentHash.size(), 8);
    }
    EXPECT_EQ(download(server.url("/plain.m3u").toString()).etag, "\"v1\"");
    EXPECT_EQ(server.requestsTo("/plain.m3u").front().header("User-Agent"), "IPTVSmartersPro");
}

// An unchanged playlist is recognised in two ways: by the server's 304, or by a body whose digest
// equals the one kept from the last download.
TEST_F(M3uDownloadTest, UnchangedPlaylistsAreNotModified)
{
    server.on("GET", "/list.m3u", [](const httplib::Request &request, httplib::Response &response) {
        if (request.get_header_value("If-None-Match") == "\"v1\"") {
            response.status = 304;
            return;
        }
        response.set_header("ETag", "\"v2\"");
        response.set_content(kPlaylist, "audio/x-mpegurl");
    });
    const M3UParseResult fresh = download(server.url("/list.m3u").toString());
    const M3UParseResult conditional = download(server.url("/list.m3u").toString(), QStringLiteral("\"v1\""), "abcd1234");
    EXPECT_TRUE(conditional.notModified);
    EXPECT_TRUE(conditional.channels.isEmpty());
    // This 304 brings neither a tag nor a body, so the tag and the hash in the result are the ones
    // the caller passed in.
    EXPECT_EQ(conditional.etag, "\"v1\"");
    EXPECT_EQ(conditional.contentHash, "abcd1234");

    // No tag is sent, so the whole body comes with status 200 and its digest settles the matter.
    // The result still carries the new tag, ready for the next conditional request.
    const M3UParseResult sameDigest = download(server.url("/list.m3u").toString(), std::nullopt, fresh.contentHash);
    EXPECT_TRUE(sameDigest.notModified);
    EXPECT_EQ(sameDigest.etag, "\"v2\"");
    EXPECT_FALSE(download(server.url("/list.m3u").toString(), std::nullopt, QStringLiteral("")).notModified);
}

TEST_F(M3uDownloadTest, BadBodiesAreClassified)
{
    server.respond("GET", "/page", 200, "<!DOCTYPE html><html><body>Login</body></html>", "text/html");
    server.respond("GET", "/empty", 200, "", "audio/x-mpegurl");
    server.respond("GET", "/denied", 403, "no", "text/plain");
    server.respond("GET", "/broken", 500, "oops", "text/plain");
    server.on("GET", "/cut", [](const httplib::Request &, httplib::Response &response) {
        // Promises 440 bytes and sends 110: the second call, its offset past 0, returns false,
        // which makes the server drop the connection with the body unfinished.
        response.set_content_provider(kPlaylist.size() * 4, "audio/x-mpegurl", [](size_t offset, size_t, httplib::DataSink &sink) {
            if (offset > 0)
                return false;
            sink.write(kPlaylist.data(), kPlaylist.size());
            return true;
        });
    });

    EXPECT_EQ(failure(server.url("/page").toString()), PlaylistLoadError::notPlaylist);
    EXPECT_EQ(failure(server.url("/empty").toString()), PlaylistLoadError::notPlaylist);
    QString text;
    EXPECT_EQ(failure(server.url("/denied").toString(), &text), PlaylistLoadError::accessRefused);
    // The text carries the kind and the status, and both must keep this form because the
    // classifier reads them back out of it.
    EXPECT_EQ(text, "download failed (badResponse, status=403)");
    EXPECT_EQ(failure(server.url("/missing").toString()), PlaylistLoadError::notFound);
    EXPECT_EQ(failure(server.url("/broken").toString()), PlaylistLoadError::serverError);
    EXPECT_EQ(failure(server.url("/cut").toString()), PlaylistLoadError::cutShort);
    // These failures come from what the provider answered, so the proxy is not asked for a second
    // opinion.
    EXPECT_TRUE(proxy.requestedUrls.isEmpty());
}

// Real playlists end on an entry without its address too: a body the transfer says arrived whole (a
// length that was met, the zero-size chunk, the end of a compressed body) loses only that entry. One that
// merely stopped may have been cut.
TEST_F(M3uDownloadTest, ABodyEndingInsideAnEntryLosesItOnlyWhenItArrivedWhole)
{
    const std::string dangling = kPlaylist + "#EXTINF:-1,Last one\n";
    // Stops eight characters into the added entry, right after "#EXTINF:", which makes 118 bytes
    // out of 130.
    const std::string cut = dangling.substr(0, kPlaylist.size() + 8);
    // Takes the body whose size is announced, which need not be the body sent: the case of the
    // unmet length announces 130 bytes and sends 118.
    const auto length = [](const std::string &body) { return "Content-Length: " + std::to_string(body.size()) + "\r\n"; };
    const std::string chunked = "Transfer-Encoding: chunked\r\n";
    const std::string gzip = "Content-Encoding: gzip\r\n";
    const std::string packedDangling = gzipped(dangling);
    // Its last eight bytes are the gzip trailer, the checksum and the length. The final case cuts
    // off just those, so the text itself may come out complete and only the missing end of the
    // stream gives the cut away.
    const std::string packedWhole = gzipped(kPlaylist);

    const struct {
        const char *name;
        std::string answer;
        // None: refused as cut.
        std::optional<int> channels;
    } cases[] = {
        {"length met", scriptedAnswer(length(dangling), dangling), 2},
        {"length not met", scriptedAnswer(length(dangling), cut), std::nullopt},
        {"chunked, last chunk sent", scriptedAnswer(chunked, chunkedBody(dangling, 16, true)), 2},
        {"chunked, cut inside the entry", scriptedAnswer(chunked, chunkedBody(cut, 16, false)), std::nullopt},
        {"chunked, cut before the last chunk", scriptedAnswer(chunked, chunkedBody(dangling, 16, false)), std::nullopt},
        {"closed by the server", scriptedAnswer("", dangling), std::nullopt},
        {"closed by the server after a whole entry", scriptedAnswer("", kPlaylist), 2},
        {"gzip, length met", scriptedAnswer(gzip + length(packedDangling), packedDangling), 2},
        {"gzip, chunked, last chunk sent", scriptedAnswer(gzip + chunked, chunkedBody(packedDangling, 16, true)), 2},
        {"gzip, chunked, cut", scriptedAnswer(gzip + chunked, chunkedBody(packedDangling.substr(0, 40), 16, false)), std::nullopt},
        {"gzip, closed at its end", scriptedAnswer(gzip, packedDangling), 2},
        // What came ends after a whole entry, yet the compressed body had more to say.
        {"gzip, closed before its end", scriptedAnswer(gzip, packedWhole.substr(0, packedWhole.size() - 8)), std::nullopt},
    };
    for (const auto &[name, answer, channels] : cases) {
        SCOPED_TRACE(name);
        // One server per case, as the whole raw answer, headers included, is handed over on
        // construction.
        ScriptedSocketServer provider(answer);
        const QString url = provider.url(QStringLiteral("/list.m3u")).toString();
        // No count means the download must throw, so the case may not go on to the plain call
        // below.
        if (!channels) {
            EXPECT_EQ(failure(url), PlaylistLoadError::cutShort);
            continue;
        }
        const M3UParseResult result = download(url);
        ASSERT_EQ(result.channels.size(), *channels);
        EXPECT_EQ(result.channels.at(1).name, "Film");
    }

    // Through the resource proxy, the length of its answer tells the same.
    const QString unreachable = QStringLiteral("http://127.0.0.1:1/list.m3u");
    // Without a content-length, these 130 bytes ending inside an entry look cut. The same bytes
    // announced as 130 are known to be whole, and only the entry without an address is dropped,
    // which leaves 2.
    proxy.body = QByteArray::fromStdString(dangling);
    EXPECT_EQ(failure(unreachable), PlaylistLoadError::cutShort);
    proxy.announcesLength = true;
    EXPECT_EQ(download(unreachable).channels.size(), 2);
}

TEST_F(M3uDownloadTest, UnreachableProviderGoesThroughTheProxy)
{
    // No server is expected on port 1 of the loopback address, so the direct road fails at the
    // connection, before any answer.
    const QString closed = QStringLiteral("http://127.0.0.1:1/list.m3u?username=u&password=p");
    const M3UParseResult result = download(closed, QStringLiteral("\"e\""));
    EXPECT_EQ(result.channels.size(), 2);
    // The link reaches the proxy unchanged, its query included, and the caller's tag goes with it.
    EXPECT_EQ(proxy.requestedUrls, QStringList{closed});
    EXPECT_EQ(proxy.lastEtag, "\"e\"");
    // The answer is cancelled once even though its body was read to the end and the download
    // succeeded.
    EXPECT_EQ(proxy.cancelled, 1);

    proxy.status = 404;
    QString text;
    // The proxy's failure text names no status, so the 404 is not reported as notFound.
    EXPECT_EQ(failure(closed, &text), PlaylistLoadError::unknown);
    EXPECT_EQ(text, "ProxyDownloadException");
}

TEST_F(M3uDownloadTest, AProxyRoadThatFailsKeepsTheCauseTheDirectRoadFound)
{
    const QString closed = QStringLiteral("http://127.0.0.1:1/list.m3u");
    // The backend could not reach the provider either: its 502, failed by the proxy client or streamed
    // as its own refusal, is not what the user is told.
    proxy.backendFailure = 502;
    EXPECT_EQ(failure(closed), PlaylistLoadError::unreachable);
    // Back to 0, or fetch would throw again before the refusal is built.
    proxy.backendFailure = 0;
    proxy.backendRefusal = true;
    proxy.status = 502;
    EXPECT_EQ(failure(closed), PlaylistLoadError::unreachable);
    // One call for each download: the proxy was really tried both times, and its 502 was then set
    // aside.
    EXPECT_EQ(proxy.requestedUrls.size(), 2);
}

TEST_F(M3uDownloadTest, ABadCertificateIsNeverRetriedOverPlainHttp)
{
    // The client does not accept this identity's certificate, so the handshake fails and no HTTP
    // request gets through.
    FakeHttpServer tlsServer(&TestTlsIdentity::instance());
    tlsServer.respond("GET", "/list.m3u", 200, kPlaylist, "audio/x-mpegurl");
    const QString link = tlsServer.url("/list.m3u?username=u&password=p").toString();
    ASSERT_TRUE(link.startsWith("https://"));

    // Runs the direct step alone, on a client whose requests are recorded, to see which candidate
    // addresses were tried.
    HttpClient client(transport);
    const RecordingInterceptor &sent = client.addInterceptor(std::make_unique<RecordingInterceptor>());
    std::optional<HttpError> proxyWorthy;
    const std::optional<HttpResponse> direct = ::waitFor(M3uStreamJob::fetchPlaylistDirect(
        client, PlaylistUrlCandidates::build(link), {}, CancelToken(), &proxyWorthy));
    // The step neither returns a response nor throws: the error leaves through the pointer, and
    // the caller decides on the proxy from it.
    EXPECT_FALSE(direct);
    ASSERT_TRUE(proxyWorthy);
    EXPECT_EQ(proxyWorthy->type(), HttpClientErrorType::badCertificate);
    // A plain http attempt would show up here as a second address. It would also send the user
    // name and password of the query unencrypted.
    EXPECT_EQ(sent.urls, QStringList{link});

    // The download takes the resource proxy instead, with the https link.
    EXPECT_EQ(download(link).channels.size(), 2);
    EXPECT_EQ(proxy.requestedUrls, QStringList{link});
    EXPECT_TRUE(tlsServer.requests().empty());
}

TEST_F(M3uDownloadTest, ABodyOverTheSizeLimitIsRefused)
{
    std::string large = "#EXTM3U\n";
    // An entry takes 42 characters plus twice the digits of its number, so the loop stops after
    // 1355 entries, at 65538 bytes.
    for (int i = 0; large.size() < 64 * 1024; ++i)
        large += "#EXTINF:-1,Channel " + std::to_string(i) + "\nhttp://p/live/u/p/" + std::to_string(i) + ".ts\n";
    server.respond("GET", "/large.m3u", 200, large, "audio/x-mpegurl");
    // Runs the job directly, since the limit is a field of the request that download() has no
    // argument for.
    const auto fetch = [&](qint64 limit) {
        M3uWorkerRequest request;
        request.url = server.url("/large.m3u").toString();
        request.playlistId = 5;
        request.maxBodyBytes = limit;
        M3uStreamJob job(transport, &proxy, nullptr);
        return ::waitFor(job.run(std::move(request)));
    };

    try {
        fetch(16 * 1024);
        FAIL() << "a body over the limit was accepted";
    } catch (const M3uBodyTooLargeException &) {
        EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::notPlaylist);
    }
    // A limit equal to the body's size lets it through: only a body larger than the limit is
    // refused.
    EXPECT_GT(fetch(qint64(large.size())).channels.size(), 1000);
    EXPECT_TRUE(proxy.requestedUrls.isEmpty());
}

// The order of the list matters, as the exact comparison shows: the raw https address, its http
// variant, then the same file on main in place of master. The surrounding spaces and the page's
// query are gone.
TEST(PlaylistUrlCandidates, CodeHostingPagesAndPlainHttpVariants)
{
    EXPECT_EQ(PlaylistUrlCandidates::build(" https://github.com/me/lists/blob/master/tv/fr.m3u?raw=1 "),
              (QStringList{"https://raw.githubusercontent.com/me/lists/master/tv/fr.m3u",
                           "http://raw.githubusercontent.com/me/lists/master/tv/fr.m3u",
                           "https://raw.githubusercontent.com/me/lists/main/tv/fr.m3u"}));
    EXPECT_EQ(PlaylistUrlCandidates::build("http://host/get.php?u=1"), QStringList{"http://host/get.php?u=1"});
    // On a branch other than master the list is one shorter than for the link above.
    EXPECT_EQ(PlaylistUrlCandidates::build("https://raw.githubusercontent.com/me/lists/dev/a.m3u").size(), 2);
}

TEST_F(M3uDownloadTest, ABodyThatTricklesInIsCutOff)
{
    server.on("GET", "/slow.m3u", [](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("audio/x-mpegurl", [](size_t offset, httplib::DataSink &sink) {
            // Bounded: the server gives up on its own after a few seconds.
            if (offset > 400)
                return false;
            // One byte every 10 ms is about 100 bytes a second. The offset passes 400 after 394
            // writes, so an uninterrupted body would last some four seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            return sink.write(offset == 0 ? "#EXTM3U\n" : "#", offset == 0 ? 8 : 1);
        });
    });
    M3uWorkerRequest request;
    request.url = server.url("/slow.m3u").toString();
    request.playlistId = 5;
    // The speed is what must fail here: 1 MiB a second is demanded once the 100 ms of grace are
    // over, while the deadline of a minute lies far beyond the end of the body.
    request.pace = DownloadPaceLimits{.grace = std::chrono::milliseconds(100), .minBytesPerSecond = 1024 * 1024,
                                      .deadline = std::chrono::milliseconds(60'000), .checkEvery = std::chrono::milliseconds(20)};
    M3uStreamJob job(transport, &proxy, nullptr);
    try {
        ::waitFor(job.run(std::move(request)));
        FAIL() << "a trickling body was accepted";
    } catch (const SourceTooSlowException &) {
        EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::tooSlow);
    }
    EXPECT_TRUE(proxy.requestedUrls.isEmpty());
}

// A provider that sends the head of its playlist, then nothing until the test lets it go.
struct StalledBody {
    void release()
    {
        // The flag changes under the mutex, so a waiter cannot test it, miss the notification and
        // then go to sleep.
        const std::lock_guard lock(mutex);
        released = true;
        wake.notify_all();
    }
    std::mutex mutex;
    std::condition_variable wake;
    bool released = false;
};

// A stalled body meets the idle time-out and the pace check at about the same time: whichever ends it,
// the download fails as too slow, never as cut short.
TEST_F(M3uDownloadTest, AStalledBodyIsTooSlowWhicheverLimitEndsIt)
{
    using std::chrono::milliseconds;
    // Shared, because the server's handlers use it from their own threads and copies in their
    // lambdas keep it alive.
    const auto stall = std::make_shared<StalledBody>();
    // Runs however the test body is left, and before the fixture destroys the server, so that no
    // handler sits out its 30 seconds.
    const auto release = qScopeGuard([stall] { stall->release(); });
    server.on("GET", "/stalled.m3u", [stall](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("audio/x-mpegurl", [stall](size_t offset, httplib::DataSink &sink) {
            if (offset == 0)
                return sink.write("#EXTM3U\n", 8);
            std::unique_lock lock(stall->mutex);
            // The predicate covers a release that came before the wait as well as spurious
            // wake-ups. Released or timed out, the provider returns false, so the body never ends
            // properly.
            stall->wake.wait_for(lock, std::chrono::seconds(30), [&stall] { return stall->released; });
            return false;
        });
    });
    // Each case sets one limit to 150 ms and the other to a minute, so it is known which one
    // fires. The overall deadline of two minutes stays out of both.
    const struct {
        const char *firstToFire;
        milliseconds receiveTimeout;
        milliseconds grace;
    } cases[] = {
        {"idle time-out", milliseconds(150), milliseconds(60'000)},
        {"pace check", milliseconds(60'000), milliseconds(150)},
    };
    for (const auto &limits : cases) {
        SCOPED_TRACE(limits.firstToFire);
        M3uWorkerRequest request;
        request.url = server.url("/stalled.m3u").toString();
        request.playlistId = 5;
        request.receiveTimeout = limits.receiveTimeout;
        request.pace = DownloadPaceLimits{.grace = limits.grace, .minBytesPerSecond = 1024,
                                          .deadline = milliseconds(120'000), .checkEvery = milliseconds(20)};
        M3uStreamJob job(transport, &proxy, nullptr);
        try {
            ::waitFor(job.run(std::move(request)));
            // Does not leave the test, so the other case still runs.
            ADD_FAILURE() << "a stalled body was accepted";
        } catch (...) {
            // Catches everything, since the two limits may throw different types and only the
            // classification has to agree.
            EXPECT_EQ(PlaylistLoadErrors::of(std::current_exception()), PlaylistLoadError::tooSlow);
        }
    }
    EXPECT_TRUE(proxy.requestedUrls.isEmpty());
}
