/*
 * Checks how guide reload failures are classified and when a health report leaves the device. The
 * reporter turns the exception carried by a report into a short code and posts it to the backend
 * under the source's id. A local HTTP server stands for the backend and records the requests, so
 * the tests can read what was sent and also see that nothing was.
 */
#include "features/epg/services/epg_health_reporter.h"

#include "core/errors/http_client_error.h"
#include "core/errors/socket_exception.h"
#include "domain/guide/epg_errors.h"

#include "fake_http_server.h"
#include "features/epg/epg_test_support.h"

#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// Keeps the concrete type of the error inside the pointer, so that the classifier can tell one
// exception class from another.
template <typename Error>
std::exception_ptr failure(Error error)
{
    return std::make_exception_ptr(std::move(error));
}

HttpClientError answered(int status)
{
    return HttpClientError(HttpClientErrorType::badResponse, QUrl(QStringLiteral("http://g.test/guide.xml")), status);
}

} // namespace

TEST(EpgHealthReporterTest, ReloadFailuresGetStableCodes)
{
    // A status outside 4xx and 5xx, such as 302, has no code of its own, and 429 is told apart
    // from the other client errors. A stream limit exception passes its own code on only when that
    // code is a known one; "SOMETHING_ELSE" becomes UNKNOWN.
    const struct {
        std::exception_ptr error;
        const char *code;
    } cases[] = {
        {failure(answered(429)), "HTTP_RATE_LIMIT"},
        {failure(answered(404)), "HTTP_CLIENT_ERROR"},
        {failure(answered(503)), "HTTP_SERVER_ERROR"},
        {failure(answered(302)), "UNKNOWN"},
        {failure(HttpClientError(HttpClientErrorType::receiveTimeout, QUrl())), "NETWORK_TIMEOUT"},
        {failure(HttpClientError(HttpClientErrorType::connectionError, QUrl())), "NETWORK_CONNECTION"},
        {failure(SocketException(QAbstractSocket::HostNotFoundError, QStringLiteral("no host"))), "NETWORK_CONNECTION"},
        {failure(EpgStreamLimitException(QStringLiteral("EPG_ARCHIVE_RATIO_TOO_LARGE"), QStringLiteral("ratio"))), "EPG_ARCHIVE_RATIO_TOO_LARGE"},
        {failure(EpgStreamLimitException(QStringLiteral("SOMETHING_ELSE"), QStringLiteral("?"))), "UNKNOWN"},
        {failure(EpgXmlParseException(QStringLiteral("bad"))), "EPG_XML_INVALID"},
        {failure(EpgGzipDecodeException(QStringLiteral("bad"))), "EPG_GZIP_INVALID"},
        {failure(EpgEmptyResponseException()), "EPG_EMPTY_RESPONSE"},
        {failure(std::runtime_error("other")), "UNKNOWN"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(EpgHealthReporter::classifyError(c.error).toStdString(), c.code);

    // The third group must start with 4, the version, and the fourth with 8, 9, a or b, the
    // variant. Letters are lower case and there are no braces.
    const QRegularExpression version4(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    const QString first = EpgHealthReporter::generateUuidV4();
    EXPECT_TRUE(version4.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, EpgHealthReporter::generateUuidV4());
}

class EpgHealthSendTest : public EpgDatabaseTest {
protected:
    FakeHttpServer backendServer;
    // The client's options are made from the server, so the server must stay declared before it.
    HttpClient backend{std::make_shared<HttpTransport>(), loopbackBackendOptions(backendServer)};
    FixedSession session;
    EpgHealthReporter reporter{backend, *db, session};
};

TEST_F(EpgHealthSendTest, AReportIsSentOnlyForAKnownSourceWhileSignedIn)
{
    backendServer.respond("POST", "/api/epg-sources/src-1/health", 202, "{}");
    EpgHealthReport report;
    report.sourceBackendId = QStringLiteral("src-1");
    report.sourceVersion = 3;
    report.outcome = EpgHealthOutcome::error;
    // The code expected in the body, HTTP_SERVER_ERROR, comes from classifying this exception.
    report.error = failure(answered(500));
    report.httpStatus = 500;
    report.durationMs = 1200;
    report.trigger = EpgTelemetryTrigger::startupPreload;

    ::waitFor(reporter.reportHealth(report));
    const auto sent = backendServer.requestsTo("/api/epg-sources/src-1/health");
    ASSERT_EQ(sent.size(), 1u);
    const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].body)).object();
    EXPECT_EQ(body.value(QStringLiteral("errorCode")).toString(), "HTTP_SERVER_ERROR");
    EXPECT_EQ(body.value(QStringLiteral("sourceVersion")).toInt(), 3);
    EXPECT_EQ(body.value(QStringLiteral("durationMs")).toInt(), 1200);
    EXPECT_EQ(sent[0].header("Authorization"), "Bearer access-1");

    // Each report from here on fails one condition: a version of 0, an id made only of spaces,
    // then no token in the session.
    EpgHealthReport unversioned = report;
    unversioned.sourceVersion = 0;
    ::waitFor(reporter.reportHealth(unversioned));
    EpgHealthReport unknown = report;
    unknown.sourceBackendId = QStringLiteral("  ");
    ::waitFor(reporter.reportHealth(unknown));
    // The report is the one that was accepted above, so only the missing token can hold it back.
    session.token.reset();
    ::waitFor(reporter.reportHealth(report));
    // Counts the requests to every path, so a report sent to a wrong address, for instance one
    // built from the blank id, would show up too.
    EXPECT_EQ(backendServer.requests().size(), 1u);
}
