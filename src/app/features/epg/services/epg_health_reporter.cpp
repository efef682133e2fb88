/*
 * Turns the result of a guide reload into one JSON event for the backend, and counts in the
 * database what a source holds. calculateSnapshot() gives the figures a report can carry;
 * reportHealth() checks the preconditions, makes a fresh event id, has eventBody() shape the
 * payload and posts it. Exceptions are mapped to fixed codes by classifyError(), so their raw text
 * stays out of the event. A failed send or database read is logged with its text redacted and goes
 * no further.
 */
#include "features/epg/services/epg_health_reporter.h"

#include "core/errors/playlist_provider_timeout_exception.h"
#include "core/errors/socket_exception.h"
#include "core/network/http_error.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/sensitive_data_redactor.h"
#include "core/utils/iso_time.h"
#include "domain/guide/epg_errors.h"
#include "domain/guide/epg_reload_failure.h"

#include <QJsonDocument>
#include <QRandomGenerator>
#include <QUrl>

#include <algorithm>

namespace {

// Upper bound for the counts and durations sent: the largest signed 32-bit integer.
constexpr qint64 kMaxInt32 = 2147483647;
constexpr int kMinStatus = 100;
constexpr int kMaxStatus = 599;
constexpr int kRateLimited = 429;

void developerLog(const QString &tag, const QString &message)
{
    DiagnosticsLogger::developerLog(tag, message);
}

// Pulls a value into range rather than rejecting it: -5 gives 0, and 3000000000 gives 2147483647.
qint64 clampCount(qint64 value)
{
    return std::clamp<qint64>(value, 0, kMaxInt32);
}

// A failure of the network or of the HTTP exchange itself.
bool isConnectionFailure(QNetworkReply::NetworkError error)
{
    return HttpClientError::isNetworkLayerError(error) || error == QNetworkReply::ProtocolFailure
        || error == QNetworkReply::ProtocolUnknownError || error == QNetworkReply::ProtocolInvalidOperationError;
}

// The error's type decides first. The underlying network error is consulted only for the type
// unknown, the one case that leaves the switch by break.
QString classifyRequestFailure(const HttpClientError &error)
{
    switch (error.type()) {
    case HttpClientErrorType::connectionTimeout:
    case HttpClientErrorType::sendTimeout:
    case HttpClientErrorType::receiveTimeout:
        return QStringLiteral("NETWORK_TIMEOUT");
    case HttpClientErrorType::badCertificate:
    case HttpClientErrorType::connectionError:
        return QStringLiteral("NETWORK_CONNECTION");
    case HttpClientErrorType::badResponse: {
        // A missing status reads as 0, which fits none of the ranges below and ends as UNKNOWN, as
        // a 302 would.
        const int status = error.statusCode().value_or(0);
        // Has to come before the 4xx range, which would otherwise report 429 as HTTP_CLIENT_ERROR.
        if (status == kRateLimited)
            return QStringLiteral("HTTP_RATE_LIMIT");
        if (status >= 400 && status <= 499)
            return QStringLiteral("HTTP_CLIENT_ERROR");
        if (status >= 500 && status <= 599)
            return QStringLiteral("HTTP_SERVER_ERROR");
        return QStringLiteral("UNKNOWN");
    }
    case HttpClientErrorType::cancel:
        return QStringLiteral("UNKNOWN");
    case HttpClientErrorType::unknown:
        break;
    }
    // Tested before isConnectionFailure(), so a timeout keeps its own code whatever that check
    // would say of it.
    if (error.networkError() == QNetworkReply::TimeoutError)
        return QStringLiteral("NETWORK_TIMEOUT");
    return isConnectionFailure(error.networkError()) ? QStringLiteral("NETWORK_CONNECTION") : QStringLiteral("UNKNOWN");
}

} // namespace

EpgHealthReporter::EpgHealthReporter(HttpClient &backend, AppDatabase &db, SessionTokens &session)
    : m_backend(backend)
    , m_db(db)
    , m_session(session)
{
}

// Rethrows the stored exception so that the catch clauses can sort it by type. The first clause
// that matches wins, so a class derived from another one listed here has to stand before it. The
// pointer must not be null, since rethrowing a null one is undefined behaviour; eventBody() tests
// it before calling.
QString EpgHealthReporter::classifyError(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const HttpClientError &failure) {
        return classifyRequestFailure(failure);
    } catch (const SocketException &) {
        return QStringLiteral("NETWORK_CONNECTION");
    } catch (const EpgStreamLimitException &limit) {
        const QString &code = limit.code();
        // Only these four codes pass through unchanged; a further limit code is reported as
        // UNKNOWN until it is added here.
        const bool known = code == EpgErrorCodes::downloadTooLarge || code == EpgErrorCodes::decompressedTooLarge
            || code == EpgErrorCodes::archiveRatioTooLarge || code == EpgErrorCodes::archiveTooManyEntries;
        return known ? code : QStringLiteral("UNKNOWN");
    } catch (const EpgXmlParseException &) {
        return QStringLiteral("EPG_XML_INVALID");
    } catch (const XmltvSyntaxException &) {
        return QStringLiteral("EPG_XML_INVALID");
    } catch (const EpgGzipDecodeException &) {
        return QStringLiteral("EPG_GZIP_INVALID");
    } catch (const EpgEmptyResponseException &) {
        return QStringLiteral("EPG_EMPTY_RESPONSE");
    } catch (const PlaylistProviderTimeoutException &) {
        return QStringLiteral("NETWORK_TIMEOUT");
    } catch (...) {
    }
    // Reached through the empty catch-all, for exceptions of a type not listed above.
    return QStringLiteral("UNKNOWN");
}

// Draws 16 bytes from the system's random generator, then overwrites the six bits that mark
// version and variant, which leaves 122 random ones.
QString EpgHealthReporter::generateUuidV4()
{
    quint8 bytes[16];
    QRandomGenerator *secure = QRandomGenerator::system();
    for (quint8 &byte : bytes)
        byte = quint8(secure->bounded(256));
    // The high half of byte 6 becomes the version digit 4: 0xAB turns into 0x4B.
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40);
    // The top two bits of byte 8 become binary 10: 0xFF turns into 0xBF, so the fourth group
    // starts with 8, 9, a or b.
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);
    QString hex;
    // Two digits for each byte, with a leading zero where needed: 10 gives 0a. The cuts below rely
    // on the full 32 digits.
    for (const quint8 byte : bytes)
        hex += QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0'));
    return hex.mid(0, 8) + u'-' + hex.mid(8, 4) + u'-' + hex.mid(12, 4) + u'-' + hex.mid(16, 4) + u'-' + hex.mid(20, 12);
}

QJsonObject EpgHealthReporter::eventBody(const EpgHealthReport &report, const QString &eventId)
{
    QJsonObject body{{QStringLiteral("eventId"), eventId},
                     {QStringLiteral("sourceVersion"), report.sourceVersion},
                     {QStringLiteral("outcome"), epgHealthOutcomeText(report.outcome)},
                     {QStringLiteral("trigger"), epgTelemetryTriggerText(report.trigger)},
                     {QStringLiteral("durationMs"), clampCount(report.durationMs)}};
    // A status outside 100 to 599 is moved to the nearer bound, so 0 is sent as 100; without a
    // status the key is left out.
    if (report.httpStatus)
        body.insert(QStringLiteral("httpStatus"), std::clamp(*report.httpStatus, kMinStatus, kMaxStatus));
    // An error report carries a code and no counts, even when a snapshot is set.
    if (report.outcome == EpgHealthOutcome::error) {
        body.insert(QStringLiteral("errorCode"), report.error ? classifyError(report.error) : QStringLiteral("UNKNOWN"));
    } else if (report.snapshot) {
        const EpgSourceHealthSnapshot &snapshot = *report.snapshot;
        body.insert(QStringLiteral("programsCount"), clampCount(snapshot.programsCount));
        body.insert(QStringLiteral("matchedChannelsCount"), clampCount(snapshot.matchedChannelsCount));
        body.insert(QStringLiteral("totalChannelsCount"), clampCount(snapshot.totalChannelsCount));
        // The bounds of the guide go out only when there are programmes, each one only if it is
        // known.
        if (snapshot.programsCount > 0 && snapshot.guideMinStart)
            body.insert(QStringLiteral("guideMinStart"), IsoTime::utcMillis(*snapshot.guideMinStart));
        if (snapshot.programsCount > 0 && snapshot.guideMaxEnd)
            body.insert(QStringLiteral("guideMaxEnd"), IsoTime::utcMillis(*snapshot.guideMaxEnd));
    }
    return body;
}

QCoro::Task<> EpgHealthReporter::reportHealth(EpgHealthReport report)
{
    // Trimmed before the test below, so an id or token made of spaces counts as missing.
    const QString backendId = report.sourceBackendId.trimmed();
    const QString token = m_session.accessToken().value_or(QString()).trimmed();
    if (backendId.isEmpty() || report.sourceVersion <= 0 || token.isEmpty())
        co_return;
    const QString eventId = generateUuidV4();
    // Percent-encoding keeps a slash or question mark in the id inside its own path segment.
    const QString path = QStringLiteral("/epg-sources/") + QString::fromLatin1(QUrl::toPercentEncoding(backendId))
        + QStringLiteral("/health");
    HttpRequest request = HttpRequest::withJson("POST", path, QJsonDocument(eventBody(report, eventId)));
    request.headers.set(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
    request.extras.insert(QStringLiteral("disableRetries"), true);
    // Whatever the send throws ends here, so a reload that awaits its report does not fail because
    // of it.
    try {
        co_await m_backend.send(std::move(request));
        // One arg() call with three texts fills the markers in a single pass, so a percent sign in
        // the id is not taken for another marker.
        developerLog(QStringLiteral("EpgHealth"), QStringLiteral("[EpgHealth] Reported %1 for source %2 eventId=%3")
                                                      .arg(epgHealthOutcomeText(report.outcome), backendId, eventId));
    } catch (...) {
        developerLog(QStringLiteral("EpgHealth"), QStringLiteral("[EpgHealth] Telemetry send failed (ignored): ")
                                                      + SensitiveDataRedactor::redactText(epgErrorText(std::current_exception())));
    }
}

QCoro::Task<std::optional<EpgSourceHealthSnapshot>> EpgHealthReporter::calculateSnapshot(qint64 sourceId, qint64 profileId)
{
    try {
        // The job captures both ids by value, so it does not depend on this coroutine's frame for
        // them.
        auto job = [sourceId, profileId](DbSession &s) {
            EpgSourceHealthSnapshot snapshot;
            // Counts the profile's channels whichever source serves them, while the second query
            // looks at one source alone.
            const SqlValue channels = s.scalar(QStringLiteral("SELECT COUNT(*) FROM channels WHERE profile_id = ?"), {profileId});
            snapshot.totalChannelsCount = channels.isInteger() ? channels.integer() : 0;
            // An aggregate query without GROUP BY gives one row even for a source with no
            // programmes: its counts are 0, and MIN and MAX are NULL.
            const std::optional<SqlRow> row = s.queryOne(
                QStringLiteral("SELECT COUNT(id), COUNT(DISTINCT channel_id), MIN(start), MAX(\"end\") FROM epg_source_programs "
                               "WHERE epg_source_id = ?"),
                {sourceId});
            if (row && row->at(0).isInteger())
                snapshot.programsCount = row->at(0).integer();
            // Without programmes the matched count stays 0 and both bounds stay unset.
            if (snapshot.programsCount > 0) {
                snapshot.matchedChannelsCount = row->at(1).integer();
                // The column is read as seconds since the epoch; a NULL leaves the bound unset.
                if (row->at(2).isInteger())
                    snapshot.guideMinStart = QDateTime::fromSecsSinceEpoch(row->at(2).integer());
                if (row->at(3).isInteger())
                    snapshot.guideMaxEnd = QDateTime::fromSecsSinceEpoch(row->at(3).integer());
            }
            return snapshot;
        };
        co_return co_await m_db.read(std::move(job));
    } catch (...) {
        developerLog(QStringLiteral("EpgHealthReporter"), QStringLiteral("[EpgHealthReporter] calculateSnapshot error: ")
                                                              + SensitiveDataRedactor::redactText(epgErrorText(std::current_exception())));
    }
    co_return std::nullopt;
}
