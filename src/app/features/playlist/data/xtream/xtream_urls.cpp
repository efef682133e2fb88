/*
 * Builds the portal's addresses by joining text. Each builder adds its own "/" after the base URL,
 * so the base should first lose its trailing one through normalizeBaseUrl. Credentials pass
 * through encodeCredential, and stream builds on streamFolder, so single addresses and whole lists
 * get the same form.
 */
#include "features/playlist/data/xtream/xtream_urls.h"

#include "core/utils/source_logins.h"

#include <QUrl>

namespace XtreamUrls {

QString passwordInAddresses(const QString &username, const QString &password)
{
    return SourceLogins::current()->markOf(username, password).value_or(password);
}

QString normalizeBaseUrl(const QString &sourceUrl)
{
    return sourceUrl.endsWith(u'/') ? sourceUrl.chopped(1) : sourceUrl;
}

// For example "a/b&c" becomes "a%2Fb%26c".
QString encodeCredential(const QString &credential)
{
    // The characters that encodeURIComponent leaves alone, so catch-up templates keep their shape.
    return QString::fromLatin1(QUrl::toPercentEncoding(credential, "!*'()"));
}

QString playerApi(const QString &baseUrl, const QString &username, const QString &password, const QString &action,
                  const QString &extra)
{
    QString url = baseUrl + QStringLiteral("/player_api.php?username=") + encodeCredential(username)
        + QStringLiteral("&password=") + encodeCredential(password);
    // The extra part goes in just with an action and as it stands, so the caller brings its
    // leading "&" and any encoding.
    if (!action.isEmpty())
        url += QStringLiteral("&action=") + action + extra;
    return url;
}

QString stream(const QString &baseUrl, const char *kind, const QString &username, const QString &password,
               const QString &streamId, const QString &extension)
{
    return streamFolder(baseUrl, kind, username, password) + streamId + u'.' + extension;
}

QString streamFolder(const QString &baseUrl, const char *kind, const QString &username, const QString &password)
{
    return baseUrl + u'/' + QLatin1String(kind) + u'/' + encodeCredential(username) + u'/' + encodeCredential(password)
        + u'/';
}

} // namespace XtreamUrls
