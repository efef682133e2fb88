/*
 * Asks a stream address with small requests and works out which address, cookies and referer the
 * player should open. Each pass of the loop in resolve builds headers from what was learnt so far,
 * asks by HEAD or ranged GET, merges the new cookies, and then either finishes or steps to the
 * redirect target. Both kinds of request go through send, which reduces the response to an Answer.
 * Failures surface as exceptions, which resolve logs with a redacted address.
 */
#include "features/player/data/stream_redirect_probe.h"

#include "core/network/http_client.h"
#include "core/network/http_error.h"
#include "core/services/diagnostics_service.h"
#include "core/services/sensitive_data_redactor.h"
#include "features/player/domain/stream/playback_error_rules.h"

#include <QUrl>

namespace {

const QString kCategory = QStringLiteral("PLAYER");

// The probe reads the first bytes of the body only, whatever the server sends.
constexpr qint64 kBodyBytes = StreamRedirectProbe::kRangeEnd + 1;

// The script names are matched anywhere in the address, query included, and with case. Such
// addresses skip the HEAD.
bool wantsRangedGetFirst(const QString &url)
{
    return PlaybackErrorRules::isCatchupStreamUrl(url) || url.contains(QLatin1String("xtv.php")) ||
           url.contains(QLatin1String("player_api.php")) || url.contains(QLatin1String("get.php"));
}

// A HEAD that the server refused, or that could not be sent, is retried as a ranged GET; a HEAD that
// stayed unanswered, or failed outside HTTP, ends the probe.
bool retriesHeadAsGet(const std::exception_ptr &failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const HttpClientError &error) {
        return error.type() != HttpClientErrorType::connectionTimeout &&
               error.type() != HttpClientErrorType::receiveTimeout && error.type() != HttpClientErrorType::unknown;
    } catch (...) {
        return false;
    }
}

// Not an HttpClientError, so retriesHeadAsGet answers false for it: a HEAD with several redirect
// targets ends the probe without a GET.
class ProbeFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString authority(const QUrl &url)
{
    return url.authority(QUrl::FullyEncoded);
}

} // namespace

QCoro::Task<StreamRedirectProbe::Answer> StreamRedirectProbe::send(QByteArray method, QString url,
                                                                   RequestHeaders headers)
{
    HttpRequest request;
    request.method = std::move(method);
    request.path = url;
    for (const auto &[name, value] : headers)
        request.headers.set(name, value);
    // The body comes as a stream so that a server that ignores the range and keeps sending cannot
    // hold the probe until its end.
    request.responseBody = ResponseBody::stream;
    HttpResponse response = co_await m_client.send(std::move(request));
    if (response.stream) {
        qint64 read = 0;
        // Stops once 1024 bytes have arrived. Chunks are not cut, so two of 700 bytes end the loop
        // at 1400.
        while (read < kBodyBytes) {
            const std::optional<QByteArray> chunk = co_await response.stream->next();
            if (!chunk)
                break;
            read += chunk->size();
        }
        response.stream.reset();
    }
    Answer answer;
    answer.status = response.status;
    // Several cookies arrive in one value separated by line feeds. A comma would not do as
    // separator, because cookie expiry dates contain one.
    if (const std::optional<QString> cookies = response.headers.value(QStringLiteral("set-cookie")))
        for (const QString &value : cookies->split(QLatin1Char('\n')))
            if (!value.trimmed().isEmpty())
                answer.setCookies.append(value.trimmed());
    if (const std::optional<QString> location = response.headers.value(QStringLiteral("location"))) {
        if (location->split(QStringLiteral(", "), Qt::SkipEmptyParts).size() > 1)
            throw ProbeFailure("more than one redirect target");
        answer.location = location->trimmed();
    }
    co_return answer;
}

QCoro::Task<StreamRedirectProbe::Answer> StreamRedirectProbe::rangedGet(QString url, RequestHeaders headers)
{
    // The headers are this call's own copy, so the range does not leak into the caller's later
    // requests.
    headers.append({QStringLiteral("Range"), QStringLiteral("bytes=0-%1").arg(kRangeEnd)});
    const QByteArray method("GET");
    co_return co_await send(method, url, headers);
}

QCoro::Task<StreamRedirectProbe::Answer> StreamRedirectProbe::head(QString url, RequestHeaders headers)
{
    // The exception is kept for use after the handler, because co_await is not allowed inside a
    // catch block.
    std::exception_ptr failure;
    try {
        const QByteArray method("HEAD");
        co_return co_await send(method, url, headers);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!retriesHeadAsGet(failure))
        std::rethrow_exception(failure);
    co_return co_await rangedGet(url, headers);
}

QCoro::Task<ResolvedStream> StreamRedirectProbe::resolve(QString url, QString userAgent)
{
    StreamCookies cookies;
    QString current = url;
    std::optional<QString> previous;
    try {
        for (int hops = 0;; ++hops) {
            // Passes 0 to 4 send requests; the target of a fifth redirect is returned without
            // being asked.
            if (hops > kMaxRedirects) {
                diagnostics().warning(kCategory, QStringLiteral("Max stream redirects reached"),
                                      SensitiveDataRedactor::redactUrl(current));
                co_return ResolvedStream{current, cookies.header(), previous};
            }
            const RequestHeaders headers = buildHttpHeaders(cookies.header(), previous, userAgent);
            const bool byHead = !wantsRangedGetFirst(current);
            const Answer answer = byHead ? co_await head(current, headers) : co_await rangedGet(current, headers);
            cookies.merge(answer.setCookies);
            // Any status outside 3xx ends the search here, an error such as 404 included; the
            // engine then meets it on the current address.
            if (answer.status < 300 || answer.status > 399)
                co_return ResolvedStream{current, cookies.header(), previous};
            std::optional<QString> location = answer.location;
            // A redirect that came by HEAD without cookies or without a target is asked again by
            // GET, which may fill the gap. The GET's target wins if it has one, and its failure is
            // ignored because the first answer still stands.
            if (byHead && (answer.setCookies.isEmpty() || !location)) {
                try {
                    // Rebuilt because the merge above may have changed the cookies.
                    const RequestHeaders again = buildHttpHeaders(cookies.header(), previous, userAgent);
                    const Answer extra = co_await rangedGet(current, again);
                    cookies.merge(extra.setCookies);
                    if (extra.location)
                        location = extra.location;
                } catch (...) {
                }
            }
            if (!location || location->isEmpty())
                co_return ResolvedStream{current, cookies.header(), previous};
            const QUrl here(current);
            // Makes a relative target absolute. The authority compared next includes the port, so
            // the same host on another port counts as a different one.
            const QUrl next = here.resolved(QUrl(*location));
            if (!authority(here).isEmpty() && !authority(next).isEmpty() && authority(here) != authority(next)) {
                // The engine follows a redirect to another host itself; the cookies of this host stay here.
                co_return ResolvedStream{url, std::nullopt, std::nullopt};
            }
            // Must come before current is overwritten, as it becomes the referer of the next hop.
            previous = current;
            current = next.toString(QUrl::FullyEncoded);
        }
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("Stream redirect resolution failed"),
                              SensitiveDataRedactor::redactUrl(url), std::current_exception());
    }
    co_return ResolvedStream{url, std::nullopt, std::nullopt};
}
