/*
 * Builds requests and puts their address together from path, base and parameters. `wireUrl` and
 * `namesGoneLogin` both start from the fully encoded text of `url()`, so they look for login marks
 * in the same form of the address.
 */
#include "core/network/http_request.h"

#include "core/utils/source_login_address.h"

namespace {
constexpr int kFirstSuccessStatus = 200;
constexpr int kLastSuccessStatus = 299;
} // namespace

HttpRequest HttpRequest::get(QString path, QueryParameters query)
{
    HttpRequest request;
    request.path = std::move(path);
    request.query = std::move(query);
    return request;
}

HttpRequest HttpRequest::withJson(QByteArray method, QString path, const QJsonDocument &body)
{
    HttpRequest request;
    request.method = std::move(method);
    request.path = std::move(path);
    request.body = body.toJson(QJsonDocument::Compact);
    request.headers.set(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    return request;
}

QUrl HttpRequest::wireUrl() const
{
    const QUrl address = url();
    const QString encoded = address.toString(QUrl::FullyEncoded);
    const QString wire = SourceLoginAddress::withLogins(encoded);
    // An address without a replaced login is returned as it was built instead of being parsed
    // again.
    return wire == encoded ? address : QUrl(wire, QUrl::StrictMode);
}

bool HttpRequest::namesGoneLogin() const
{
    return SourceLoginAddress::namesGoneLogin(url().toString(QUrl::FullyEncoded));
}

QUrl HttpRequest::url() const
{
    QString address = path;
    if (!path.startsWith(QLatin1String("http"))) {
        QString base = baseUrl;
        // Slashes are cut on both sides of the joint, so a base ending in "/api//" and the path
        // "/v1" give "/api/v1". An empty path gives the base without its final slashes.
        while (base.endsWith('/'))
            base.chop(1);
        QString relative = path;
        while (relative.startsWith('/'))
            relative.remove(0, 1);
        address = relative.isEmpty() ? base : base + '/' + relative;
    }
    QUrl url(address);
    if (query.isEmpty())
        return url;
    // Every reserved character is encoded, "+", "&" and "=" included, so a value such as a provider URL
    // with its own query reaches the server unchanged.
    QStringList pairs;
    // Parameters already in the address come first and keep their encoding: "a=1" with a parameter
    // b of "x&y" becomes "a=1&b=x%26y".
    if (url.hasQuery())
        pairs.append(url.query(QUrl::FullyEncoded));
    for (const auto &[key, value] : query)
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(key) + '=' + QUrl::toPercentEncoding(value)));
    url.setQuery(pairs.join('&'), QUrl::StrictMode);
    return url;
}

bool HttpRequest::accepts(int status) const
{
    // The request's own test replaces the default range entirely, so it may refuse a 200 or accept
    // a 404.
    if (acceptStatus)
        return acceptStatus(status);
    return status >= kFirstSuccessStatus && status <= kLastSuccessStatus;
}
