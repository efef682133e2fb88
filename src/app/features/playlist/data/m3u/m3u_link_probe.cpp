/*
 * Probes a link in up to two rounds, each a direct request followed, if no direct response came
 * back, by a delayed request through the proxy. The outcome of a round travels as an exception:
 * ProxyUnreachable means neither way got through and lets an https link have a second round over
 * http, while a plain HttpError ends the probe. An HTTP error status usually counts as a result,
 * not as a failure. Cancellation is tested before errors are translated, so a superseded probe
 * does not report the provider's failure.
 */
#include "features/playlist/data/m3u/m3u_link_probe.h"

#include "core/config/http_options.h"
#include "core/config/user_agent_resolver.h"
#include "features/playlist/data/m3u/m3u_stream_worker.h"
#include "features/playlist/data/m3u/playlist_resource_proxy.h"

#include <QScopeGuard>

namespace {

// Applied to the proxy's own failure: these kinds mean the proxy was not reached, which leaves the
// http round open. Other kinds end the probe with the direct error.
bool isNetworkFailure(HttpClientErrorType kind)
{
    return kind == HttpClientErrorType::connectionTimeout || kind == HttpClientErrorType::sendTimeout
        || kind == HttpClientErrorType::receiveTimeout || kind == HttpClientErrorType::connectionError
        || kind == HttpClientErrorType::badCertificate;
}

} // namespace

M3uLinkProber::M3uLinkProber(std::shared_ptr<HttpTransport> transport, PlaylistResourceProxy *proxy, Clock &clock)
    : m_transport(std::move(transport)), m_proxy(proxy), m_clock(clock)
{
}

QCoro::Task<M3uLinkProbe> M3uLinkProber::probeLink(QString link, CancelToken cancelToken, std::optional<QString> userAgent)
{
    const QString agent = UserAgentResolver::sanitize(userAgent).value_or(QString::fromLatin1(UserAgentResolver::kLastResort));
    // Carries the failure out of the handler, since C++ allows no co_await inside a catch block
    // and the second round needs one. Past the try block it always holds a value.
    std::optional<HttpError> unreachable;
    try {
        co_return co_await probeOnce(link, cancelToken, agent);
    } catch (const ProxyUnreachable &failure) {
        unreachable = failure.directFailure;
    }
    QUrl url(link.trimmed());
    // A certificate failure is not tried again over plain http, which would expose the link's credentials.
    if (url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty()
        || unreachable->type() == HttpClientErrorType::badCertificate)
        throw *unreachable;
    url.setScheme(QStringLiteral("http"));
    try {
        co_return co_await probeOnce(url.toString(), cancelToken, agent);
    } catch (const ProxyUnreachable &failure) {
        // The caller sees the direct error of the http round here, not that of the https round
        // before it.
        throw failure.directFailure;
    }
}

QCoro::Task<M3uLinkProbe> M3uLinkProber::probeOnce(QString link, CancelToken cancelToken, QString userAgent)
{
    HttpClient client(m_transport, buildPlaylistHttpOptions());
    std::optional<HttpError> proxyWorthy;
    std::optional<HttpResponse> response;
    HttpHeaders headers;
    headers.set(QStringLiteral("User-Agent"), userAgent);
    try {
        response = co_await M3uStreamJob::fetchPlaylistDirect(client, PlaylistUrlCandidates::build(link), headers,
                                                              cancelToken, &proxyWorthy);
    } catch (const HttpError &failure) {
        // The server did answer, so a 404 becomes the result {404, none} and the proxy is not
        // asked. Errors without a status go on to the caller.
        if (failure.type() == HttpClientErrorType::badResponse && failure.statusCode())
            co_return M3uLinkProbe{failure.statusCode(), std::nullopt};
        throw;
    }
    // An empty response requires that the fetch has filled proxyWorthy, which is dereferenced here
    // unchecked.
    if (!response)
        co_return co_await probeThroughProxy(link, *proxyWorthy, cancelToken, userAgent);
    M3uLinkProbe probe{response->status, M3uFormat::unrecognized};
    if (response->stream) {
        // Built before the await: GCC 12 destroys a lambda temporary inside a co_await expression twice.
        std::function<void()> stopReading = [cancelToken]() mutable {
            cancelToken.cancel(QStringLiteral("link check done"));
        };
        probe.format = co_await M3uMarkerDetector::sniff(*response->stream, std::move(stopReading));
    }
    co_return probe;
}

QCoro::Task<M3uLinkProbe> M3uLinkProber::probeThroughProxy(QString link, HttpError directFailure, CancelToken cancelToken,
                                                       QString userAgent)
{
    // A link that is still being typed is superseded during this pause and never reaches the backend.
    co_await m_clock.sleep(kProxyProbeDelay);
    if (cancelToken.isCancelled())
        throw HttpError(HttpClientErrorType::cancel, directFailure.request(), std::nullopt,
                        QStringLiteral("link check superseded before the proxy attempt"));
    // Having no proxy is treated like one that cannot be reached, so an https link still gets its
    // http round.
    if (!m_proxy)
        throw ProxyUnreachable{directFailure};
    PlaylistProxyAnswer answer;
    try {
        answer = co_await m_proxy->fetch(link, cancelToken, userAgent, std::nullopt, std::nullopt);
    } catch (const HttpError &failure) {
        if (cancelToken.isCancelled())
            throw;
        if (isNetworkFailure(failure.type()))
            throw ProxyUnreachable{directFailure};
        // The proxy's error is dropped for the direct one, which tells about the provider. Thrown
        // as a plain HttpError, it also rules out the http round.
        throw directFailure;
    } catch (...) {
        if (cancelToken.isCancelled())
            throw;
        throw directFailure;
    }
    // Ends the proxy request on every exit below, including early returns and exceptions. It is
    // declared after the answer it refers to, so it runs while that still exists.
    const auto release = qScopeGuard([&answer] {
        if (answer.cancel)
            answer.cancel();
    });
    if (answer.status > 399) {
        // A provider that refused our own connection is unreachable, whatever error the proxy got.
        if (answer.isBackendRefusal() || directFailure.type() == HttpClientErrorType::connectionError)
            throw directFailure;
        // With a direct timeout and a 403 through the proxy that is no backend refusal, the result
        // is {403, none}.
        co_return M3uLinkProbe{answer.status, std::nullopt};
    }
    if (!answer.body)
        co_return M3uLinkProbe{answer.status, M3uFormat::unrecognized};
    try {
        const M3uFormat format = co_await M3uMarkerDetector::sniff(*answer.body, [&answer] {
            if (answer.cancel)
                answer.cancel();
        });
        co_return M3uLinkProbe{answer.status, format};
    } catch (...) {
        if (cancelToken.isCancelled())
            throw;
        // A body that breaks off while being examined gives no verdict, so the direct failure
        // stands.
        throw directFailure;
    }
}
