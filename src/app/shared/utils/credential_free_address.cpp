#include "shared/utils/credential_free_address.h"

#include "shared/utils/source_logins.h"

#include <QUrl>
#include <QUrlQuery>

#include <algorithm>
#include <array>

namespace {

bool isStreamKind(const QString &segment)
{
    static const std::array<QLatin1String, 4> kinds{QLatin1String("live"), QLatin1String("movie"),
                                                    QLatin1String("series"), QLatin1String("timeshift")};
    const QString lower = segment.toLower();
    return std::find(kinds.begin(), kinds.end(), lower) != kinds.end();
}

bool isCredentialKey(const QString &name)
{
    return name.compare(QLatin1String("username"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
}

// A bare export address ("/<user>/<password>/<id>.ts") whose first two segments are a stored login.
bool isBareLogin(const QStringList &segments, const SourceLoginSet &logins)
{
    return segments.size() == 3 && !segments[2].isEmpty() && !logins.isEmpty()
        && logins.contains(QUrl::fromPercentEncoding(segments[0].toUtf8()), QUrl::fromPercentEncoding(segments[1].toUtf8()));
}

// The path without its two credential segments: after the stream kind ("/movie/<user>/<password>/…"),
// or first in a bare export address of a stored login. Empty when the path holds none: a path of any
// other shape is an ordinary one, whose segments tell different items apart.
QString pathWithoutCredentials(const QString &path, const SourceLoginSet &logins)
{
    if (!path.startsWith(u'/'))
        return {};
    QStringList segments = path.mid(1).split(u'/');
    if (segments.size() >= 4 && isStreamKind(segments[0]) && !segments[1].isEmpty() && !segments[2].isEmpty()) {
        segments.remove(1, 2);
        return u'/' + segments.join(u'/');
    }
    if (isBareLogin(segments, logins))
        return u'/' + segments[2];
    return {};
}

} // namespace

namespace CredentialFreeAddress {

QString of(const QString &address)
{
    return of(address, *SourceLogins::current());
}

QString of(const QString &address, const SourceLoginSet &logins)
{
    const QString trimmed = address.trimmed();
    if (!trimmed.contains(QLatin1String("://")))
        return address;
    QUrl url(trimmed, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return address;
    bool changed = false;
    if (!url.userInfo().isEmpty()) {
        url.setUserInfo({});
        changed = true;
    }
    if (url.hasQuery()) {
        QUrlQuery query(url);
        bool queryChanged = false;
        for (const auto &[name, value] : query.queryItems(QUrl::FullyEncoded)) {
            if (isCredentialKey(name)) {
                query.removeAllQueryItems(name);
                queryChanged = true;
            }
        }
        if (queryChanged) {
            url.setQuery(query.isEmpty() ? QString() : query.query(QUrl::FullyEncoded));
            changed = true;
        }
    }
    const QString path = pathWithoutCredentials(url.path(QUrl::FullyEncoded), logins);
    if (!path.isEmpty()) {
        url.setPath(path, QUrl::TolerantMode);
        changed = true;
    }
    return changed ? url.toString(QUrl::FullyEncoded) : address;
}

QString ofItemId(const QString &itemId)
{
    for (const QLatin1String prefix : {QLatin1String("url:"), QLatin1String("src:")})
        if (itemId.startsWith(prefix))
            return prefix + of(itemId.mid(prefix.size()));
    return of(itemId);
}

} // namespace CredentialFreeAddress
