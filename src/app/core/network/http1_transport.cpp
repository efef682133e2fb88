/*
 * Runs a request as a loop of exchanges, one for each address a redirect leads to. Each round adds
 * the cookies for its address, waits for the head, stores the cookies that came with it, and then
 * either moves on to the redirect's target or turns the answer into a response. The cookie jar
 * lives for one call of `send`, so cookies pass between its rounds but not to other requests. The
 * body is read last, after the status has been judged.
 */
#include "core/network/http1_transport.h"

#include "core/network/http1_exchange.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace {

// Other statuses of the 300 range, such as 304, are not followed and go on to `accepts`.
bool isRedirect(int status)
{
    return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

// Scheme, host and port must all match, so the same host reached over http and over https counts
// as two origins.
bool sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
        && a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && Http1Exchange::portOf(a) == Http1Exchange::portOf(b);
}

// Where a redirect leads, or the failure the network layer reports for one it does not follow.
QUrl redirectTarget(const HttpRequest &request, const QUrl &from, const QByteArray &location)
{
    // Resolved before the scheme is tested, since a relative location has none: from /x/y, "z"
    // leads to /x/z.
    const QUrl target = from.resolved(QUrl::fromEncoded(location));
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        throw HttpError(HttpClientErrorType::unknown, request, std::nullopt,
                        QStringLiteral("Redirect to an address of another protocol"), QNetworkReply::ProtocolUnknownError);
    // Moving from http to https passes here, unless the request is bound to its origin.
    if ((Http1Exchange::isHttps(from) && !Http1Exchange::isHttps(target)) || (request.sameOriginRedirectsOnly && !sameOrigin(from, target)))
        throw HttpError(HttpClientErrorType::unknown, request, std::nullopt, QStringLiteral("Insecure redirect"),
                        QNetworkReply::InsecureRedirectError);
    return target;
}

HttpResponse responseOf(const Http1Exchange &exchange, const HttpRequest &request, const QUrl &url)
{
    const Http1ResponseParser &answer = exchange.answer();
    HttpResponse response;
    response.status = answer.status();
    response.reasonPhrase = QString::fromLatin1(answer.reasonPhrase());
    // `set` replaces a field of the same name, so each call passes the joined values: a name that
    // came with "a" and with "b" is set twice to "a, b" and neither is lost.
    for (const auto &[name, value] : answer.headers())
        response.headers.set(QString::fromLatin1(name), QString::fromUtf8(answer.header(name)));
    response.url = url;
    response.request = request;
    return response;
}

void keepCookies(QNetworkCookieJar &cookies, const Http1ResponseParser &answer, const QUrl &url)
{
    // Reads the fields one by one instead of through `header`, whose joining commas could not be
    // told from those inside a cookie's expiry date.
    for (const auto &[name, value] : answer.headers())
        if (name.compare("set-cookie", Qt::CaseInsensitive) == 0)
            cookies.setCookiesFromUrl(QNetworkCookie::parseCookies(value), url);
}

// Works on a copy, so the cookies of one address are not carried to the next through `request`. A
// Cookie header set by the caller wins, and the jar's cookies are then left out.
HttpRequest withCookies(const HttpRequest &request, const QNetworkCookieJar &cookies, const QUrl &url)
{
    HttpRequest hop = request;
    QStringList pairs;
    for (const QNetworkCookie &cookie : cookies.cookiesForUrl(url))
        pairs.append(QString::fromLatin1(cookie.toRawForm(QNetworkCookie::NameAndValueOnly)));
    if (!pairs.isEmpty())
        hop.headers.setIfAbsent(QStringLiteral("Cookie"), pairs.join(QStringLiteral("; ")));
    return hop;
}

} // namespace

QCoro::Task<HttpResponse> Http1Transport::send(HttpRequest request, Clock &clock, std::optional<QSslConfiguration> tls)
{
    const int maxRedirects = request.maxRedirects.value_or(kDefaultMaxRedirects);
    QNetworkCookieJar cookies;
    if (request.namesGoneLogin())
        throw HttpError(HttpClientErrorType::unknown, request, std::nullopt, QStringLiteral("The source of the address was removed"));
    QUrl url = request.wireUrl();
    for (int redirects = 0;; ++redirects) {
        // Checked in every round, so a request cancelled between two redirects starts no further
        // exchange.
        if (request.cancelToken && request.cancelToken->isCancelled())
            throw HttpError(HttpClientErrorType::cancel, request, std::nullopt, QStringLiteral("Request cancelled"));
        const std::shared_ptr<Http1Exchange> exchange =
            Http1Exchange::start(withCookies(request, cookies, url), url, clock, tls);
        co_await exchange->waitForHead();
        const Http1ResponseParser &answer = exchange->answer();
        // Must run before the redirect is followed, so that the next round can send what this
        // answer set.
        keepCookies(cookies, answer, url);
        const QByteArray location = answer.header("location");
        // A redirect status without a location is treated as an ordinary answer.
        if (maxRedirects != 0 && isRedirect(answer.status()) && !location.isEmpty()) {
            // `redirects` counts those already followed: with a limit of 2, two are followed and
            // the third fails.
            if (redirects == maxRedirects)
                throw HttpError(HttpClientErrorType::unknown, request, std::nullopt, QStringLiteral("Too many redirects"),
                                QNetworkReply::TooManyRedirectsError);
            url = redirectTarget(request, url, location);
            continue;
        }
        // Without a redirect the response names `request.url()`, not the wire address, which may
        // hold a login's password.
        HttpResponse response = responseOf(*exchange, request, redirects == 0 ? request.url() : url);
        const auto stream = std::make_shared<Http1BodyStream>(exchange);
        // The body is read whole here even if a stream was asked for, so that the error can carry
        // it.
        if (!request.accepts(response.status)) {
            response.body = co_await readAllChunks(*stream);
            throw HttpError(HttpClientErrorType::badResponse, request, response,
                            QStringLiteral("HTTP status %1").arg(response.status));
        }
        if (request.responseBody == ResponseBody::stream)
            response.stream = stream;
        else
            response.body = co_await readAllChunks(*stream);
        co_return response;
    }
}
