/*
 * Recognises a portal login in an address by parsing it strictly, checking scheme, host and query,
 * and rebuilding the origin from the parsed pieces.
 */
#include "core/sync/xtream_url_credentials.h"

#include <QUrl>
#include <QUrlQuery>

std::optional<XtreamUrlCredentials> tryParseXtreamCredentialsFromUrl(const QString &url)
{
    QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        return std::nullopt;
    if (parsed.scheme().isEmpty()) {
        parsed = QUrl(QStringLiteral("http://") + url, QUrl::StrictMode);
        if (!parsed.isValid())
            return std::nullopt;
    }
    const QString scheme = parsed.scheme().toLower();
    if (parsed.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return std::nullopt;
    const QUrlQuery query(parsed);
    if (!query.hasQueryItem(QStringLiteral("username")) || !query.hasQueryItem(QStringLiteral("password")))
        return std::nullopt;
    QString origin = scheme + QStringLiteral("://") + parsed.host();
    // An unwritten port reads as -1 and is left out, so no default is added.
    if (parsed.port() >= 0)
        origin += QLatin1Char(':') + QString::number(parsed.port());
    // Percent escapes are decoded, so "%40" gives "@", but a plus sign stays a plus.
    return XtreamUrlCredentials{origin, query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded),
                                query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded)};
}
