/*
 * Downloads guides over real HTTP from a local server that plays the provider, while a second one
 * plays the backend behind the proxy client. Tests script answers by path, run the parser to its
 * end on the calling thread, then check the parsed guide, the recorded requests or the error text.
 * Two roads are covered: the whole download, which unpacks and parses the body itself, and the
 * streamed one, which hands back an open download or nothing. When the provider refuses, both go
 * on to the backend.
 */
#include "domain/guide/epg_errors.h"
#include "features/epg/data/download/epg_parser.h"

#include "core/config/api_config.h"
#include "core/network/backend_api_client.h"
#include "core/network/proxy_resource_client.h"
#include "fake_http_server.h"
#include "features/epg/epg_test_support.h"

using namespace EpgTestGuides;

namespace {

const QString kApiKey = QStringLiteral("orvik") + QString(64, 'e');
const QDateTime kStart(QDate(2026, 1, 15), QTime(20, 0), Qt::UTC);

// Returns a value just so that it can initialise a member. That places the override after the
// backend has its address and ahead of the clients declared below it.
bool pointConfigurationAt(const FakeHttpServer &backend)
{
    ApiConfig::overrideForTesting(backend.url(QStringLiteral("/api")).toString(), kApiKey);
    return true;
}

// Three half-hours from 20:00, hence the 3 programmes the tests expect back. Objects at namespace
// scope are initialised in the order they are written, so kStart has to stay above this line.
const std::string kGuide = guide({{"tf1.fr", "TF1"}}, halfHours("tf1.fr", kStart, 3));

// The failure text of a whole download that must fail.
std::string failureOf(QCoro::Task<EpgParseResult> &&task)
{
    // waitFor rethrows what the task threw. A download that succeeds ends in "none", so a test
    // that expected an error shows a readable mismatch instead of passing.
    try {
        ::waitFor(std::move(task));
    } catch (const std::exception &error) {
        return error.what();
    }
    return "none";
}

} // namespace

class EpgDownloadTest : public ::testing::Test {
protected:
    EpgParseResult parse(const std::string &path, std::optional<QString> userAgent = std::nullopt,
                         std::optional<QString> etag = std::nullopt)
    {
        return ::waitFor(parser.parse(provider.url(QString::fromStdString(path)).toString(), userAgent, etag, std::nullopt));
    }
    std::string failure(const std::string &path)
    {
        return failureOf(parser.parse(provider.url(QString::fromStdString(path)).toString(), std::nullopt, std::nullopt,
                                      std::nullopt));
    }
    // An empty result means the parser declined to stream this link, which is no error; failures
    // come out as exceptions.
    std::optional<EpgStreamDownload> open(const QString &url, std::optional<QString> etag = std::nullopt,
                                          std::optional<QString> lastModified = std::nullopt)
    {
        return ::waitFor(parser.openStream(url, etag, lastModified, std::nullopt));
    }

    // Members are built from top to bottom and destroyed the other way round, so both servers are
    // up before the clients and outlast them.
    FakeHttpServer provider;
    FakeHttpServer backend;
    bool configured = pointConfigurationAt(backend);
    InMemoryPreferencesStore preferences;
    HttpClient client;
    BackendApiClient backendClient{client, preferences};
    ProxyResourceClient proxy{client, [] { return std::optional<QString>(QStringLiteral("token")); }};
    EpgParser parser{client, &proxy};
};

TEST_F(EpgDownloadTest, WholeGuidesArriveAsTextGzipOrZip)
{
    provider.respond("GET", "/guide.xml", 200, kGuide, "application/xml", {{"ETag", "\"v2\""}});
    // Neither the path nor the content type says gzip here, so the parser has to recognise it from
    // the bytes.
    provider.respond("GET", "/packed.xml", 200, gzipped(kGuide), "application/octet-stream");
    // The guide is the second entry and its extension is in capitals: taking the first file, or
    // comparing case, would pick the readme or find nothing.
    provider.respond("GET", "/guide.zip", 200, zipped({{"readme.txt", "hello"}, {"guide.XMLTV", kGuide}}), "application/zip");
    // The byte E9 followed by "l" is not valid UTF-8 and no encoding is declared, so the name
    // comes out right only if the parser falls back to Latin-1.
    provider.respond("GET", "/latin1.xml", 200, "<tv><channel id=\"a\"><display-name>T\xe9l\xe9</display-name></channel></tv>",
                     "application/xml");

    // A blank user agent counts as none and the default is sent. The request carries "v1" while
    // the answer holds "v2", which shows that the returned tag is the server's and not the
    // caller's.
    const EpgParseResult plain = parse("/guide.xml", QStringLiteral("  "), QStringLiteral("\"v1\""));
    EXPECT_EQ(plain.programs.size(), 3u);
    EXPECT_EQ(plain.channels.nameOf("tf1.fr"), "TF1");
    EXPECT_EQ(plain.etag, "\"v2\"");
    const RecordedRequest sent = provider.requestsTo("/guide.xml").at(0);
    EXPECT_EQ(sent.header("User-Agent"), "IPTVSmartersPro");
    EXPECT_EQ(sent.header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(sent.header("Accept"), "*/*");

    EXPECT_EQ(parse("/packed.xml").programs.size(), 3u);
    EXPECT_EQ(parse("/guide.zip").programs.size(), 3u);
    EXPECT_EQ(parse("/latin1.xml").channels.nameOf("a"), "Télé");
}

TEST_F(EpgDownloadTest, ArchivesAndPayloadsOutsideTheRulesAreRefused)
{
    std::vector<std::pair<std::string, std::string>> entries;
    // 33 entries are one more than the limit of 32; the pop_back below leaves exactly 32, which
    // must still pass.
    for (int i = 0; i < 33; ++i)
        entries.emplace_back("part" + std::to_string(i) + ".xml", kGuide);
    provider.respond("GET", "/many.zip", 200, zipped(entries), "application/zip");
    entries.pop_back();
    provider.respond("GET", "/enough.zip", 200, zipped(entries), "application/zip");
    provider.respond("GET", "/notes.zip", 200, zipped({{"a.txt", "just notes"}}), "application/zip");
    provider.respond("GET", "/folder.zip", 200, zipped({{"empty/", ""}}), "application/zip");
    // Twenty million spaces would need over 100,000 packed bytes to stay within a ratio of 200,
    // and deflate needs far fewer for such a run.
    provider.respond("GET", "/bomb.zip", 200, zipped({{"guide.xml", "<tv><!--" + std::string(20'000'000, ' ') + "--></tv>"}}),
                     "application/zip");
    // The literal is split because 7 is a hex digit and would otherwise be read as part of the
    // escape.
    provider.respond("GET", "/guide.xml.xz", 200, "\xfd" "7zXZ", "application/x-xz");
    provider.respond("GET", "/cut.gz", 200, gzipped(kGuide).substr(0, 60), "application/gzip");
    provider.respond("GET", "/empty.xml", 200, "", "application/xml");

    EXPECT_EQ(failure("/many.zip"), "EPG_ARCHIVE_TOO_MANY_ENTRIES: Archive entry count exceeds 32");
    // All 32 entries hold the same guide, yet the result has the 3 programmes of one, not 96.
    EXPECT_EQ(parse("/enough.zip").programs.size(), 3u);
    // A ZIP without an XML entry gives its first file, which is no guide.
    EXPECT_TRUE(failure("/notes.zip").starts_with("EpgXmlParseException: Erreur parsing XML EPG: "));
    EXPECT_EQ(failure("/folder.zip"),
              "Exception: Impossible de lire l'archive ZIP: Exception: Aucun fichier exploitable dans le ZIP");
    EXPECT_EQ(failure("/bomb.zip"), "EPG_ARCHIVE_RATIO_TOO_LARGE: Archive compression ratio exceeds 200");
    EXPECT_EQ(failure("/guide.xml.xz"), "Exception: Le format EPG .xz n'est pas supporté actuellement. Utilisez un "
                                         "lien .xml, .xml.gz ou .zip.");
    EXPECT_TRUE(failure("/cut.gz").starts_with("EpgGzipDecodeException: Impossible de décompresser le flux GZ: "));
    EXPECT_EQ(failure("/empty.xml"), "EpgEmptyResponseException: Réponse EPG vide");
    // A provider that answers with unusable content is not asked for again through the proxy; that
    // detour is for refused requests, as the 403 test below shows.
    EXPECT_TRUE(backend.requestsTo("/api/proxy/fetch").empty());
}

TEST_F(EpgDownloadTest, BodiesBeyondTheDownloadBudgetStopAtTheLimit)
{
    // Announced too large: refused before the body is read.
    provider.on("GET", "/announced.xml", [](const httplib::Request &, httplib::Response &response) {
        // The announced length is one byte over the budget. The sender breaks off after about 1
        // MiB, so the full body is never produced and the error can come only from the length.
        response.set_content_provider(EpgParser::kMaxDownloadBytes + 1, "application/xml",
                                      [](size_t offset, size_t length, httplib::DataSink &sink) {
                                          const std::string block(std::min<size_t>(length, 65536), ' ');
                                          sink.write(block.data(), block.size());
                                          return offset < 1024 * 1024;
                                      });
    });
    // Chunked without a length: refused when the bytes read cross the budget, made on the fly (as a
    // type the test server does not compress).
    provider.on("GET", "/endless.xml", [](const httplib::Request &, httplib::Response &response) {
        response.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink &sink) {
            static const std::string block(1024 * 1024, ' ');
            // Ends the body at four times the budget, 256 MiB, so that a parser without a limit
            // would fail the test rather than read forever.
            if (offset > size_t(EpgParser::kMaxDownloadBytes) * 4) {
                sink.done();
                return true;
            }
            return sink.write(block.data(), block.size());
        });
    });
    EXPECT_EQ(failure("/announced.xml"), "EPG_DOWNLOAD_TOO_LARGE: Downloaded payload exceeds 67108864 bytes");
    EXPECT_EQ(failure("/endless.xml"), "EPG_DOWNLOAD_TOO_LARGE: Downloaded payload exceeds 67108864 bytes");
}

TEST_F(EpgDownloadTest, UnreachableProvidersAreFetchedOnceThroughTheProxy)
{
    provider.respond("GET", "/denied.xml", 403, "no", "text/plain");
    // The backend wraps the guide text in JSON under "data", and the parser has to take it out
    // before parsing.
    backend.respond("GET", "/api/proxy/fetch", 200, QJsonDocument(QJsonObject{{"data", QString::fromStdString(kGuide)}})
                                                        .toJson()
                                                        .toStdString());
    const EpgParseResult viaProxy = parse("/denied.xml");
    EXPECT_EQ(viaProxy.programs.size(), 3u);
    const RecordedRequest sent = backend.requestsTo("/api/proxy/fetch").at(0);
    // The proxy gets the provider's address and the user agent as query parameters; the same agent
    // is also the header of the request to the backend.
    EXPECT_EQ(sent.params.find("url")->second, provider.url("/denied.xml").toString().toStdString());
    EXPECT_EQ(sent.params.find("userAgent")->second, "IPTVSmartersPro");
    EXPECT_EQ(sent.header("User-Agent"), "IPTVSmartersPro");
    EXPECT_EQ(sent.header("apikey"), kApiKey.toStdString());

    // The streamed road relays the proxy's refusal with its status.
    backend.respond("GET", "/api/proxy/capabilities", 200, R"({"proxyStreamingVersion":1})");
    backend.respond("GET", "/api/proxy/fetch/stream", 502, "bad gateway", "text/plain");
    // Caught by hand because three properties of the error are checked. ADD_FAILURE covers the
    // case where nothing is thrown.
    try {
        open(provider.url("/denied.xml").toString());
        ADD_FAILURE() << "the proxy's 502 was taken";
    } catch (const HttpError &error) {
        EXPECT_EQ(error.type(), HttpClientErrorType::badResponse);
        EXPECT_EQ(error.statusCode(), 502);
        EXPECT_EQ(error.message(), "Erreur de téléchargement EPG via proxy (statut 502)");
    }
}

TEST_F(EpgDownloadTest, StreamedDownloadsReportNotModifiedAndLeaveArchivesToTheWholeRoad)
{
    provider.respond("GET", "/same.xml", 304, "", "application/xml");
    // The 304 answer brings no validators of its own, so the result must repeat those the caller
    // sent, or the next refresh would have nothing to compare with.
    const std::optional<EpgStreamDownload> unchanged =
        open(provider.url("/same.xml").toString(), QStringLiteral("\"v1\""), QStringLiteral("Tue, 13 Jan 2026 10:00:00 GMT"));
    ASSERT_TRUE(unchanged);
    EXPECT_TRUE(unchanged->notModified);
    EXPECT_EQ(unchanged->etag, "\"v1\"");
    EXPECT_EQ(unchanged->lastModified, "Tue, 13 Jan 2026 10:00:00 GMT");

    // The suffix is judged on the path without its query and regardless of case, so both links are
    // left to the whole download.
    EXPECT_FALSE(open(QStringLiteral("http://guide.test/epg.zip?user=u")));
    EXPECT_FALSE(open(QStringLiteral("http://guide.test/epg.XML.XZ")));
    EXPECT_TRUE(provider.requestsTo("/epg.zip").empty());

    provider.on("GET", "/huge.xml", [](const httplib::Request &, httplib::Response &response) {
        // One byte over the streamed budget, announced in the length. Four bytes are sent before
        // the sender stops, so the refusal cannot come from counting what was read.
        response.set_content_provider(EpgParser::kMaxStreamedDownloadBytes + 1, "application/xml",
                                      [](size_t, size_t, httplib::DataSink &sink) {
                                          sink.write("<tv>", 4);
                                          return false;
                                      });
    });
    EXPECT_THROW(open(provider.url("/huge.xml").toString()), EpgStreamLimitException);
}
