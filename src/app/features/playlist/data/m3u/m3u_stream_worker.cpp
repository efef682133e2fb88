#include "features/playlist/data/m3u/m3u_stream_worker.h"

#include "core/concurrency/worker_future.h"
#include "core/config/http_options.h"
#include "core/config/user_agent_resolver.h"
#include "core/network/cancel_relay.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "features/playlist/data/m3u/isolate_stream_exception.h"
#include "features/playlist/data/m3u/m3u_body_parser.h"
#include "features/playlist/data/m3u/m3u_chunk_channel.h"
#include "features/playlist/data/m3u/playlist_resource_proxy.h"


#include <cxxabi.h>

namespace {

constexpr int kLastRedirectStatus = 399;

struct WorkerOutcome {
    std::optional<M3UParseResult> result;
    std::exception_ptr failure;
};

QString typeName(const std::exception &failure)
{
    int status = 0;
    char *demangled = abi::__cxa_demangle(typeid(failure).name(), nullptr, nullptr, &status);
    const QString name = status == 0 && demangled ? QString::fromLatin1(demangled) : QString::fromLatin1(typeid(failure).name());
    std::free(demangled);
    return name;
}

// A body that is refused keeps the stored list; the log says why.
void logRefusedBody(const AppException &error, const QString &url)
{
    diagnostics().warning(QStringLiteral("NETWORK"), QStringLiteral("[M3U] Playlist body refused: %1 (%2)")
                                                         .arg(error.code().value_or(QStringLiteral("PARSE_ERROR")),
                                                              SensitiveDataRedactor::redactUrl(url)));
}

bool isEmptyText(const std::optional<QString> &text)
{
    return !text || text->isEmpty();
}

M3UParseResult unchanged(const M3uWorkerRequest &request, const HttpHeaders &headers, const QString &contentHash)
{
    M3UParseResult result;
    result.notModified = true;
    result.etag = headers.value(QStringLiteral("etag")).value_or(request.etag.value_or(QString()));
    result.lastModified =
        headers.value(QStringLiteral("last-modified")).value_or(request.lastModified.value_or(QString()));
    result.contentHash = contentHash;
    return result;
}

// Validators of the answer, else the stored ones; an unchanged digest makes the result "not modified".
M3UParseResult withValidators(M3UParseResult parsed, const M3uWorkerRequest &request, const HttpHeaders &headers)
{
    if (!isEmptyText(request.previousHash) && *request.previousHash == parsed.contentHash)
        return unchanged(request, headers, parsed.contentHash);
    parsed.etag = headers.value(QStringLiteral("etag")).value_or(request.etag.value_or(QString()));
    parsed.lastModified =
        headers.value(QStringLiteral("last-modified")).value_or(request.lastModified.value_or(QString()));
    return parsed;
}

// The body went silent until the client's idle limit ended it.
bool endedByTimeout(const std::exception_ptr &failure)
{
    if (!failure)
        return false;
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        return error.type() == HttpClientErrorType::receiveTimeout;
    } catch (...) {
        return false;
    }
}

// The proxy's answer says where its body ends by its length alone: the network layer may end a chunked
// body whose connection closed between two chunks as if its last chunk had come, and like a body ended by
// the connection closing, it looks the same whole or cut.
M3uBodyEnd bodyEndOf(const HttpHeaders &headers)
{
    const QString encoding = headers.valueOr(QStringLiteral("content-encoding")).trimmed();
    const bool plain = encoding.isEmpty() || encoding.compare(QLatin1String("identity"), Qt::CaseInsensitive) == 0;
    return plain && headers.contains(QStringLiteral("content-length")) ? M3uBodyEnd::announced : M3uBodyEnd::unannounced;
}

// Runs in the worker: parses every chunk the event loop hands over.
WorkerOutcome parseChunks(const std::shared_ptr<M3uChunkChannel> &channel, qint64 playlistId,
                          const ChannelCleanRules &rules, QThreadPool *builders, qint64 maxBodyBytes)
{
    WorkerOutcome outcome;
    try {
        M3uBodyParser parser(playlistId, rules, builders);
        qint64 received = 0;
        while (const std::optional<QByteArray> chunk = channel->pop()) {
            received += chunk->size();
            if (received > maxBodyBytes) {
                channel->stopReading();
                throw M3uBodyTooLargeException(maxBodyBytes);
            }
            if (!parser.addBytes(*chunk)) {
                channel->stopReading();
                break;
            }
        }
        outcome.result = parser.finish(channel->end());
    } catch (...) {
        channel->stopReading();
        outcome.failure = std::current_exception();
    }
    return outcome;
}

} // namespace

M3uBodyTooLargeException::M3uBodyTooLargeException(qint64 limitBytes)
    : ParseException(QStringLiteral("La playlist dépasse la taille maximale acceptée (%1 Mo).")
                         .arg(limitBytes / (1024 * 1024)))
{
}

ProxyDownloadException::ProxyDownloadException(int status)
    : std::runtime_error(
          QStringLiteral("Erreur de telechargement de la playlist via proxy (statut %1)").arg(status).toStdString())
{
}

M3uStreamJob::M3uStreamJob(std::shared_ptr<HttpTransport> transport, PlaylistResourceProxy *proxy,
                           QThreadPool *builders, CodeHostingHosts hosts)
    : m_transport(std::move(transport)), m_proxy(proxy), m_builders(builders), m_hosts(std::move(hosts))
{
}

QCoro::Task<M3UParseResult> M3uStreamJob::run(M3uWorkerRequest request)
{
    // The run cancels its own token when its parse has all it needs; the caller's stop reaches it
    // through the relay, never the other way round.
    CancelToken cancelToken;
    const CancelRelay relay(request.cancel, cancelToken);
    try {
        co_return co_await download(request, cancelToken);
    } catch (const ParseException &error) {
        logRefusedBody(error, request.url);
        throw;
    } catch (const SourceTooSlowException &error) {
        logRefusedBody(error, request.url);
        throw;
    } catch (...) {
        const QString text = redactedFailureText(std::current_exception());
        diagnostics().warning(QStringLiteral("NETWORK"), QStringLiteral("[M3U] Playlist download failed: %1 (%2)")
                                                             .arg(text, SensitiveDataRedactor::redactUrl(request.url)));
        throw IsolateStreamException(text);
    }
}

QCoro::Task<M3UParseResult> M3uStreamJob::download(const M3uWorkerRequest &request, CancelToken cancelToken)
{
    HttpClientOptions options = buildPlaylistHttpOptions();
    if (request.receiveTimeout)
        options.receiveTimeout = request.receiveTimeout;
    HttpClient client(m_transport, std::move(options));
    HttpHeaders headers;
    headers.set(QStringLiteral("User-Agent"),
                UserAgentResolver::sanitize(request.userAgent).value_or(QString::fromLatin1(UserAgentResolver::kLastResort)));
    if (!isEmptyText(request.etag))
        headers.set(QStringLiteral("If-None-Match"), *request.etag);
    if (!isEmptyText(request.lastModified))
        headers.set(QStringLiteral("If-Modified-Since"), *request.lastModified);

    std::optional<HttpError> proxyWorthy;
    std::optional<HttpResponse> response = co_await fetchPlaylistDirect(
        client, PlaylistUrlCandidates::build(request.url, m_hosts), headers, cancelToken, &proxyWorthy);
    if (!response) {
        if (!m_proxy)
            throw *proxyWorthy;
        co_return co_await parseThroughProxy(request, cancelToken, *proxyWorthy);
    }
    if (response->status == 304)
        co_return unchanged(request, {}, request.previousHash.value_or(QString()));
    BufferedByteStream noBody;
    ByteStream &body = response->stream ? *response->stream : noBody;
    // The transfer itself tells a body that arrived whole: a length that was met, the zero-size chunk, the
    // end of a compressed body. One that the server ended by closing the connection never does.
    M3UParseResult parsed = co_await parseBody(
        body, [&body] { return body.arrivedWhole() ? M3uBodyEnd::announced : M3uBodyEnd::unannounced; }, request,
        cancelToken);
    if (response->url != response->request.url())
        parsed.servedFrom = response->url.toString(QUrl::FullyEncoded);
    co_return withValidators(std::move(parsed), request, response->headers);
}

QCoro::Task<std::optional<HttpResponse>> M3uStreamJob::fetchPlaylistDirect(HttpClient &client, QStringList candidates,
                                                                            HttpHeaders headers,
                                                                            CancelToken cancelToken,
                                                                            std::optional<HttpError> *proxyWorthyFailure)
{
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        HttpRequest request = HttpRequest::get(candidates[i]);
        request.headers = headers;
        request.cancelToken = cancelToken;
        request.responseBody = ResponseBody::stream;
        request.readsBodyItself = true;
        request.acceptStatus = [](int status) { return status <= kLastRedirectStatus; };
        try {
            co_return co_await client.send(std::move(request));
        } catch (const HttpError &failure) {
            const bool isLast = i == candidates.size() - 1;
            // A certificate failure is never retried over plain http: that would hand the credentials in
            // the link to anyone on the way.
            const bool moveOn = !isLast
                && ((failure.type() == HttpClientErrorType::badResponse && failure.statusCode() == 404)
                    || failure.type() == HttpClientErrorType::connectionTimeout
                    || failure.type() == HttpClientErrorType::receiveTimeout
                    || failure.type() == HttpClientErrorType::connectionError);
            if (moveOn)
                continue;
            if (!deservesProxyRetry(failure, cancelToken))
                throw;
            if (proxyWorthyFailure)
                *proxyWorthyFailure = failure;
            co_return std::nullopt;
        }
    }
    co_return std::nullopt;
}

bool M3uStreamJob::deservesProxyRetry(const HttpError &failure, const CancelToken &cancelToken)
{
    if (cancelToken.isCancelled())
        return false;
    switch (failure.type()) {
    case HttpClientErrorType::connectionTimeout:
    case HttpClientErrorType::sendTimeout:
    case HttpClientErrorType::receiveTimeout:
    case HttpClientErrorType::badCertificate:
    case HttpClientErrorType::connectionError:
        return true;
    case HttpClientErrorType::badResponse:
    case HttpClientErrorType::cancel:
        return false;
    case HttpClientErrorType::unknown:
        break;
    }
    return !failure.response();
}

QString M3uStreamJob::redactedFailureText(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpError &error) {
        const std::optional<int> status = error.statusCode();
        return QStringLiteral("download failed (%1, status=%2)")
            .arg(HttpClientError::typeName(error.type()), status ? QString::number(*status) : QStringLiteral("null"));
    } catch (const IsolateStreamException &error) {
        return error.message();
    } catch (const std::exception &error) {
        return typeName(error);
    } catch (...) {
        return QStringLiteral("unknown worker error");
    }
}

QCoro::Task<M3UParseResult> M3uStreamJob::parseThroughProxy(const M3uWorkerRequest &request, CancelToken cancelToken,
                                                             HttpError directFailure)
{
    std::optional<PlaylistProxyAnswer> fetched;
    try {
        fetched = co_await m_proxy->fetch(request.url, cancelToken, request.userAgent, request.etag, request.lastModified);
    } catch (const HttpError &) {
        if (cancelToken.isCancelled())
            throw;
        throw directFailure;
    }
    PlaylistProxyAnswer &answer = *fetched;
    const auto release = qScopeGuard([&answer] {
        if (answer.cancel)
            answer.cancel();
    });
    if (answer.status == 304)
        co_return unchanged(request, answer.headers, request.previousHash.value_or(QString()));
    if (answer.status > kLastRedirectStatus) {
        if (answer.isBackendRefusal())
            throw directFailure;
        throw ProxyDownloadException(answer.status);
    }
    BufferedByteStream noBody;
    const M3uBodyEnd end = bodyEndOf(answer.headers);
    M3UParseResult parsed =
        co_await parseBody(answer.body ? *answer.body : noBody, [end] { return end; }, request, cancelToken);
    co_return withValidators(std::move(parsed), request, answer.headers);
}

QCoro::Task<M3UParseResult> M3uStreamJob::parseBody(ByteStream &body, std::function<M3uBodyEnd()> endOfBody,
                                                    const M3uWorkerRequest &request, CancelToken cancelToken)
{
    const auto channel = std::make_shared<M3uChunkChannel>();
    WorkerFuture<WorkerOutcome> worker = runOnWorker(parseChunks, channel, request.playlistId, request.cleanRules, m_builders,
                                                  request.maxBodyBytes);
    DownloadPace pace(request.pace, cancelToken);
    std::exception_ptr transferFailure;
    bool received = false;
    try {
        while (!channel->readingStopped()) {
            const std::optional<QByteArray> chunk = co_await body.next();
            if (!chunk)
                break;
            received = received || !chunk->isEmpty();
            pace.received(chunk->size());
            channel->push(*chunk);
            while (channel->isFull() && !channel->readingStopped())
                co_await channel->untilDrained();
        }
    } catch (...) {
        // The chunks already handed over stay queued: the worker parses what came, whether or not it had
        // taken them yet, and that decides between a cut playlist and a body that is no playlist.
        transferFailure = std::current_exception();
    }
    pace.stop();
    // A stalled body meets two limits at about the same time, the pace and the idle time-out: whichever
    // ends it, the server was too slow.
    const bool tooSlow = pace.broken() || endedByTimeout(transferFailure);
    // Read before the token is cancelled below: a transfer that broke off by itself was cut.
    const bool cutOff = transferFailure && received && !cancelToken.isCancelled() && !tooSlow;
    channel->close(transferFailure ? M3uBodyEnd::unannounced : endOfBody());
    // The rest of a body that is no playlist is not worth downloading.
    if (channel->readingStopped())
        cancelToken.cancel(QStringLiteral("playlist parse finished"));
    WorkerOutcome outcome = co_await worker;
    if (tooSlow)
        throw SourceTooSlowException();
    // A transfer that broke off after the body began is a cut body, not a server out of reach (unless
    // what had come was no playlist anyway).
    if (cutOff && outcome.failure)
        std::rethrow_exception(outcome.failure);
    if (cutOff)
        throw M3uCutShortException();
    if (transferFailure)
        std::rethrow_exception(transferFailure);
    if (outcome.failure)
        std::rethrow_exception(outcome.failure);
    co_return std::move(*outcome.result);
}
