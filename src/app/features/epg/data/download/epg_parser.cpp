/*
 * Fetches an XMLTV guide and parses it into channels and programmes. A request goes to the
 * provider first, and an HttpError there leads to a second attempt through the proxy when one is
 * configured. openStream hands an unread stream to its caller along with the function that
 * releases it, while parse collects the whole body and parses it in a worker job. Both roads send
 * the cached validators, and a 304 comes back as a notModified result without content. Size limits
 * are checked on the way, before data is passed on.
 */
#include "features/epg/data/download/epg_parser.h"

#include "core/config/user_agent_resolver.h"
#include "core/network/proxy_resource_client.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/sensitive_data_redactor.h"
#include "domain/guide/epg_errors.h"
#include "features/epg/data/parse/xmltv_document_reader.h"
#include "features/epg/data/worker_job.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr int kNotModified = 304;
constexpr int kFirstErrorStatus = 400;
constexpr int kLargestByte = 255;
const QString kTag = QStringLiteral("EPGParser");
const QString kProxyPath = QStringLiteral("/proxy/fetch");

void log(const QString &message)
{
    DiagnosticsLogger::developerLog(kTag, message);
}

// Blank counts as absent, so a stored but empty validator is not sent as an empty header.
std::optional<QString> nonBlank(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const QString trimmed = text->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// Resolved once per download and handed to both attempts, so the provider's and the proxy's
// requests name the same agent.
QString resolvedUserAgent(const std::optional<QString> &userAgent)
{
    return nonBlank(userAgent).value_or(QString::fromLatin1(UserAgentResolver::kLastResort));
}

// The answer's own header wins. When it is missing, as a 304 may leave it out, the value that was
// sent is kept, so the cached validator is not lost.
std::optional<QString> validator(const HttpHeaders &headers, const QString &name, const std::optional<QString> &sent)
{
    if (const std::optional<QString> answered = headers.value(name))
        return answered;
    return sent;
}

QString statusText(const std::optional<int> &status)
{
    return status ? QString::number(*status) : QStringLiteral("null");
}

HttpRequest providerRequest(const QString &url, const HttpHeaders &headers, const CancelToken &token)
{
    HttpRequest request = HttpRequest::get(url);
    // This assignment replaces all headers, so it has to come before Accept-Encoding is set.
    request.headers = headers;
    // Identity or gzip only: the parse recognises gzip by its first bytes and counts the raw bytes.
    request.headers.set(QStringLiteral("Accept-Encoding"), QStringLiteral("gzip"));
    // Streaming lets the body be counted chunk by chunk and dropped as soon as it passes a limit.
    request.responseBody = ResponseBody::stream;
    // Accepts 1 to 399, so a 304 arrives as an answer to be handled, while a 404 is refused.
    request.acceptStatus = [](int status) { return status > 0 && status < kFirstErrorStatus; };
    request.cancelToken = token;
    return request;
}

// Gives a release function for the request behind the token. A second call does nothing, since a
// cancelled token is left alone.
std::function<void()> cancelling(CancelToken token)
{
    return [token]() mutable {
        if (!token.isCancelled())
            token.cancel(QStringLiteral("guide download released"));
    };
}

// Refuses an oversized download before its body is read. An answer that declares no length passes,
// which is why downloadDirect also counts what arrives.
void checkDeclaredLength(const HttpResponse &response, qint64 limit)
{
    const std::optional<qint64> length = response.contentLength();
    if (length && *length > limit)
        throw EpgStreamLimitException::downloadTooLarge(limit);
}

// Shapes a proxy refusal like a failed direct request, a badResponse with status and headers, so
// callers can read both the same way.
HttpError proxyStatusError(const QString &url, int status, const HttpHeaders &headers)
{
    HttpResponse response;
    response.status = status;
    response.headers = headers;
    return HttpError(HttpClientErrorType::badResponse, HttpRequest::get(url), response,
                     QStringLiteral("Erreur de téléchargement EPG via proxy (statut %1)").arg(status));
}

// The proxy answer of the whole road: a JSON text or {"data": text}, a JSON list of bytes, or raw bytes.
EpgDownloadResult proxyBody(const HttpResponse &response)
{
    EpgDownloadResult result;
    // The body is tried as JSON first; raw XML or gzip bytes do not parse as JSON and fall through
    // to the last branch.
    const std::optional<QJsonValue> json = decodeJsonValue(response.body);
    std::optional<QString> text;
    if (json && json->isString())
        text = json->toString();
    else if (json && json->isObject() && json->toObject().value(QStringLiteral("data")).isString())
        text = json->toObject().value(QStringLiteral("data")).toString();
    // This text is already decoded, hence the limit for decoded guides, and bodyIsText tells
    // parseContent to skip decompression and charset detection.
    if (text) {
        if (text->size() > EpgPayloadLimits::kMaxDecodedBytes)
            throw EpgStreamLimitException::decompressedTooLarge(EpgPayloadLimits::kMaxDecodedBytes);
        result.body = text->toUtf8();
        result.bodyIsText = true;
        return result;
    }
    if (json && json->isArray()) {
        for (const QJsonValue &item : json->toArray()) {
            // The list [31, 139] becomes the two bytes 1F 8B, the start of a gzip file. An entry
            // of 256, or the string "31", makes the whole answer invalid, since one lost byte
            // would corrupt the rest.
            const double byte = item.toDouble(-1);
            if (!item.isDouble() || byte < 0 || byte > kLargestByte)
                throw EpgFormatException(QStringLiteral("Format de réponse proxy EPG invalide"));
            result.body.append(char(int(byte)));
        }
    } else {
        // Also taken for JSON of another shape, such as an object without a "data" string; it is
        // left to the parse to reject it.
        result.body = response.body;
    }
    // Covers an empty JSON list as well as an empty raw body.
    if (result.body.isEmpty())
        throw EpgFormatException(QStringLiteral("Format de réponse proxy EPG invalide"));
    if (result.body.size() > EpgParser::kMaxDownloadBytes)
        throw EpgStreamLimitException::downloadTooLarge(EpgParser::kMaxDownloadBytes);
    return result;
}

} // namespace

EpgParser::EpgParser(HttpClient &client, ProxyResourceClient *proxy)
    : m_client(client)
    , m_proxy(proxy)
{
}

HttpHeaders EpgParser::buildRequestHeaders(const std::optional<QString> &etag, bool allowDefaultUserAgent,
                                           const std::optional<QString> &lastModified,
                                           const std::optional<QString> &userAgent)
{
    HttpHeaders headers;
    headers.set(QStringLiteral("Accept"), QStringLiteral("*/*"));
    // Without an agent the last resort is set only where allowed; downloadProxyContent passes
    // false, so its header carries nothing but the agent it was given.
    if (const std::optional<QString> agent = nonBlank(userAgent))
        headers.set(QStringLiteral("User-Agent"), *agent);
    else if (allowDefaultUserAgent)
        headers.set(QStringLiteral("User-Agent"), QString::fromLatin1(UserAgentResolver::kLastResort));
    // Either validator makes the request conditional and a 304 possible; with neither, the guide
    // is asked for in full.
    if (const std::optional<QString> tag = nonBlank(etag))
        headers.set(QStringLiteral("If-None-Match"), *tag);
    if (const std::optional<QString> modified = nonBlank(lastModified))
        headers.set(QStringLiteral("If-Modified-Since"), *modified);
    return headers;
}

QCoro::Task<std::optional<EpgStreamDownload>> EpgParser::openStream(QString url, std::optional<QString> etag,
                                                                    std::optional<QString> lastModified,
                                                                    std::optional<QString> userAgent)
{
    // No result here is not a failure: it tells the caller that this address has to be downloaded
    // whole.
    if (EpgPayloadDecoder::needsWholeDownload(url))
        co_return std::nullopt;
    const QString agent = resolvedUserAgent(userAgent);
    const CancelToken token;
    HttpRequest request = providerRequest(url, buildRequestHeaders(etag, true, lastModified, agent), token);
    // The failure is kept for after the handler, because C++ does not allow co_await inside a
    // catch block and the proxy attempt has to be awaited.
    std::optional<HttpError> directFailure;
    try {
        HttpResponse response = co_await m_client.send(std::move(request));
        if (response.status == kNotModified) {
            // There is no body to read, so the request is released at once and the caller gets a
            // release function that does nothing.
            cancelling(token)();
            co_return EpgStreamDownload{true, nullptr, validator(response.headers, QStringLiteral("etag"), etag),
                                        validator(response.headers, QStringLiteral("last-modified"), lastModified),
                                        [] {}};
        }
        if (const std::optional<qint64> length = response.contentLength(); length && *length > kMaxStreamedDownloadBytes) {
            cancelling(token)();
            throw EpgStreamLimitException::downloadTooLarge(kMaxStreamedDownloadBytes);
        }
        // The release function is passed on and not run, because the stream is still unread. From
        // here the caller decides when the request ends.
        co_return EpgStreamDownload{false, response.stream, validator(response.headers, QStringLiteral("etag"), etag),
                                    validator(response.headers, QStringLiteral("last-modified"), lastModified),
                                    cancelling(token)};
    } catch (const HttpError &failure) {
        directFailure = failure;
    }
    // Guide addresses can carry credentials, so the address is redacted before it is logged.
    log(QStringLiteral("Direct stream failed url=%1 type=%2 status=%3. Falling back to proxy.")
            .arg(SensitiveDataRedactor::redactUrl(url), HttpClientError::typeName(directFailure->type()),
                 statusText(directFailure->statusCode())));
    // Without a proxy the caller sees the direct failure itself; with one, an error from the proxy
    // attempt takes its place.
    if (!m_proxy)
        throw *directFailure;
    co_return co_await openProxyStream(std::move(url), std::move(etag), std::move(lastModified), agent);
}

QCoro::Task<std::optional<EpgStreamDownload>> EpgParser::openProxyStream(QString url, std::optional<QString> etag,
                                                                         std::optional<QString> lastModified,
                                                                         QString userAgent)
{
    ProxyFetchOptions options;
    options.userAgent = userAgent;
    options.etag = nonBlank(etag);
    options.lastModified = nonBlank(lastModified);
    std::optional<ProxyResourceResponse> answer;
    std::optional<HttpError> refusal;
    try {
        answer.emplace(co_await m_proxy->fetch(url, options));
    } catch (const HttpError &failure) {
        // Only a refusal with a status is turned into a proxy status error. Failures without one,
        // such as a lost connection, are passed on unchanged.
        if (failure.type() != HttpClientErrorType::badResponse || !failure.statusCode())
            throw;
        refusal = failure;
    }
    if (refusal)
        throw proxyStatusError(url, *refusal->statusCode(), refusal->response() ? refusal->response()->headers : HttpHeaders());
    // Shared ownership keeps the answer alive after this coroutine ends, for as long as the caller
    // holds the release function that captures it.
    auto response = std::make_shared<ProxyResourceResponse>(std::move(*answer));
    const std::optional<QString> answeredEtag = validator(response->headers(), QStringLiteral("etag"), etag);
    const std::optional<QString> answeredModified =
        validator(response->headers(), QStringLiteral("last-modified"), lastModified);
    // Here and in the error case below the caller receives nothing to release, so the answer has
    // to be cancelled before leaving.
    if (response->status() == kNotModified) {
        response->cancel();
        co_return EpgStreamDownload{true, nullptr, answeredEtag, answeredModified, [] {}};
    }
    // A refusal can also arrive as an ordinary answer; it ends in the same error as one that was
    // thrown.
    if (response->status() >= kFirstErrorStatus) {
        response->cancel();
        throw proxyStatusError(url, response->status(), response->headers());
    }
    co_return EpgStreamDownload{false, response->stream(), answeredEtag, answeredModified,
                                [response] { response->cancel(); }};
}

QCoro::Task<EpgDownloadResult> EpgParser::downloadContent(QString url, std::optional<QString> etag,
                                                          std::optional<QString> lastModified,
                                                          std::optional<QString> userAgent)
{
    const QString agent = resolvedUserAgent(userAgent);
    log(QStringLiteral("Direct fetch url=%1 userAgentProvided=true").arg(SensitiveDataRedactor::redactUrl(url)));
    std::optional<HttpError> directFailure;
    try {
        // Awaiting inside the try means that an HttpError raised while the body is being read
        // leads to the proxy too, not just one from opening the request. The arguments are copied,
        // not moved, because the second attempt needs them again.
        co_return co_await downloadDirect(url, etag, lastModified, agent);
    } catch (const HttpError &failure) {
        directFailure = failure;
    }
    log(QStringLiteral("Direct fetch failed url=%1 type=%2 status=%3 message=%4. Falling back to proxy.")
            .arg(SensitiveDataRedactor::redactUrl(url), HttpClientError::typeName(directFailure->type()),
                 statusText(directFailure->statusCode()), SensitiveDataRedactor::redactText(directFailure->message())));
    if (!m_proxy)
        throw *directFailure;
    co_return co_await downloadProxyContent(std::move(url), std::move(etag), std::move(lastModified), agent);
}

QCoro::Task<EpgDownloadResult> EpgParser::downloadDirect(QString url, std::optional<QString> etag,
                                                         std::optional<QString> lastModified, QString userAgent)
{
    const CancelToken token;
    HttpRequest request = providerRequest(url, buildRequestHeaders(etag, true, lastModified, userAgent), token);
    HttpResponse response = co_await m_client.send(std::move(request));
    EpgDownloadResult result;
    result.etag = validator(response.headers, QStringLiteral("etag"), etag);
    result.lastModified = validator(response.headers, QStringLiteral("last-modified"), lastModified);
    // Handled before the guard below exists, so this path has to cancel the request itself.
    if (response.status == kNotModified) {
        cancelling(token)();
        result.notModified = true;
        co_return result;
    }
    // Releases the request however the function ends: complete, too large, empty, or broken off by
    // a stream error.
    const auto release = qScopeGuard(cancelling(token));
    checkDeclaredLength(response, kMaxDownloadBytes);
    if (response.stream) {
        while (const std::optional<QByteArray> chunk = co_await response.stream->next()) {
            // Tested before the append, so the body held in memory stays within the limit: with a
            // limit of 10 and 8 bytes held, a chunk of 3 throws and is not added.
            if (qint64(result.body.size()) + chunk->size() > kMaxDownloadBytes)
                throw EpgStreamLimitException::downloadTooLarge(kMaxDownloadBytes);
            result.body.append(*chunk);
        }
    } else {
        // An answer that comes without a stream is held to the same limit.
        if (response.body.size() > kMaxDownloadBytes)
            throw EpgStreamLimitException::downloadTooLarge(kMaxDownloadBytes);
        result.body = response.body;
    }
    // An empty body is an error and not a guide without programmes, so a caller does not mistake
    // it for new content.
    if (result.body.isEmpty())
        throw EpgEmptyResponseException();
    co_return result;
}

QCoro::Task<EpgDownloadResult> EpgParser::downloadProxyContent(QString url, std::optional<QString> etag,
                                                               std::optional<QString> lastModified, QString userAgent)
{
    log(QStringLiteral("Proxy fetch url=%1 userAgentProvided=true").arg(SensitiveDataRedactor::redactUrl(url)));
    // Sent through m_client with a relative path; on this road m_proxy merely tells
    // downloadContent that a proxy may be tried.
    HttpRequest request = HttpRequest::get(kProxyPath);
    request.query.append({QStringLiteral("url"), url});
    if (!userAgent.trimmed().isEmpty())
        request.query.append({QStringLiteral("userAgent"), userAgent.trimmed()});
    request.headers = buildRequestHeaders(etag, false, lastModified, userAgent);
    request.extras.insert(QStringLiteral("disableRetries"), true);
    request.acceptStatus = [](int status) { return status > 0 && status < kFirstErrorStatus; };
    const HttpResponse response = co_await m_client.send(std::move(request));
    // Checked before proxyBody, which would reject the empty body of a 304 as an invalid format.
    if (response.status == kNotModified) {
        EpgDownloadResult result;
        result.notModified = true;
        result.etag = validator(response.headers, QStringLiteral("etag"), etag);
        result.lastModified = validator(response.headers, QStringLiteral("last-modified"), lastModified);
        co_return result;
    }
    EpgDownloadResult result = proxyBody(response);
    // proxyBody reads the content alone, so the validators are filled in afterwards.
    result.etag = validator(response.headers, QStringLiteral("etag"), etag);
    result.lastModified = validator(response.headers, QStringLiteral("last-modified"), lastModified);
    co_return result;
}

QCoro::Task<EpgParseResult> EpgParser::parse(QString url, std::optional<QString> userAgent, std::optional<QString> etag,
                                             std::optional<QString> lastModified)
{
    const EpgDownloadResult download = co_await downloadContent(url, etag, lastModified, std::move(userAgent));
    // Leaves before the parse, as there is no document to read; the caller keeps the guide it has.
    if (download.notModified) {
        EpgParseResult unchanged;
        unchanged.notModified = true;
        unchanged.etag = download.etag;
        unchanged.lastModified = download.lastModified;
        co_return unchanged;
    }
    // The job captures copies, so it does not depend on this coroutine's variables while it runs.
    // Qt's byte arrays share their data, so the body itself is not duplicated.
    auto parsing = [url, download] { return parseContent(url, download); };
    EpgParseResult parsed = co_await runWorkerJob(parsing);
    // Validators are attached after a successful parse. If it throws, the caller gets none, and so
    // cannot store them for a guide that was not read.
    co_return std::move(parsed).withHttpCache(download.etag, download.lastModified);
}

EpgParseResult EpgParser::parseContent(const QString &url, const EpgDownloadResult &download)
{
    // Proxy text was written out as UTF-8 by proxyBody, so its encoding is known; other bodies are
    // unpacked first and then have their encoding determined. This stands outside the try, so
    // decoding errors keep their own type.
    const EpgGuideText text = download.bodyIsText
        ? EpgGuideText{download.body, "UTF-8"}
        : EpgPayloadDecoder::decodeText(EpgPayloadDecoder::decodePayload(url, download.body));
    EpgParseResult result;
    try {
        // Both callbacks write into result by reference, so it is declared before the state
        // machine and outlives it. Programmes keep the order in which they are reported.
        XmltvEventStateMachine events(
            [&result](const QString &id, const QString &name) { result.channels.set(id, name); },
            [&result](EpgProgram &&program) { result.programs.push_back(std::move(program)); });
        XmltvDocumentReader reader(events, text.encoding);
        reader.feed(text.bytes.constData(), text.bytes.size());
        // The reader takes its input in pieces, so it has to be told that the document has ended.
        reader.finish();
    } catch (const std::exception &error) {
        // Whatever standard exception the reader or the callbacks raise, callers have one type to
        // handle, with the original message kept. The partly filled result is dropped.
        throw EpgXmlParseException(QStringLiteral("Erreur parsing XML EPG: ") + QString::fromUtf8(error.what()));
    }
    return result;
}
