/*
 * Builds an Xtream source's API and stream addresses from its credentials and fetches the API's
 * JSON with one blocking GET. `read` checks the address, composes the target itself and sends it
 * to a client opened on `origin()`; a bad address, a failed connection, a status other than 200
 * and malformed JSON all end in the same error. `streamUrl` only formats text.
 */
#include "families/server_catalog/xtream_portal_reader.h"

#include "server/api_error.h"

#include <httplib.h>

#include <QJsonDocument>
#include <QUrl>

namespace {

constexpr int kConnectSeconds = 5;
constexpr int kReadSeconds = 20;
constexpr const char *kDefaultUserAgent = "OrvikDevBackend/1.0";

ApiError unreadable()
{
    return ApiError(502, QStringLiteral("The source's portal cannot be read"), QStringLiteral("PROVIDER_UNREACHABLE"));
}

QString withoutTrailingSlash(QString text)
{
    while (text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text;
}

} // namespace

QString XtreamPortal::origin() const
{
    return QUrl(url).toString(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo);
}

QJsonValue XtreamPortal::read(const QString &action, const QString &extra) const
{
    const QUrl address(url);
    if (address.scheme() != QLatin1String("http") || address.host().isEmpty())
        throw unreadable();
    // Encoding keeps a password such as "a&b" in one parameter, as "a%26b".
    QString target = withoutTrailingSlash(address.path(QUrl::FullyEncoded)) + QStringLiteral("/player_api.php?username=")
                     + QString::fromLatin1(QUrl::toPercentEncoding(username)) + QStringLiteral("&password=")
                     + QString::fromLatin1(QUrl::toPercentEncoding(password));
    // `extra` goes out unencoded, and is dropped when `action` is empty.
    if (!action.isEmpty())
        target += QStringLiteral("&action=") + action + extra;
    httplib::Client client(origin().toStdString());
    client.set_connection_timeout(kConnectSeconds);
    client.set_read_timeout(kReadSeconds);
    const std::string agent = userAgent.trimmed().isEmpty() ? std::string(kDefaultUserAgent) : userAgent.toStdString();
    const httplib::Result result = client.Get(target.toStdString(), httplib::Headers{{"User-Agent", agent}});
    // `result` is tested first because a request without a response has no status to read.
    if (!result || result->status != 200)
        throw unreadable();
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result->body), &error);
    if (error.error != QJsonParseError::NoError)
        throw unreadable();
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

QString XtreamPortal::streamUrl(const QString &kind, const QString &id, const QString &extension) const
{
    return QStringLiteral("%1/%2/%3/%4/%5.%6")
        .arg(withoutTrailingSlash(url), kind, QString::fromLatin1(QUrl::toPercentEncoding(username)),
             QString::fromLatin1(QUrl::toPercentEncoding(password)), id, extension.isEmpty() ? QStringLiteral("mp4") : extension);
}
