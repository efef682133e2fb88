#include "shared/utils/credential_free_address.h"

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

// The path without the two credential segments after the stream kind ("/movie/<user>/<password>/…").
// Empty when the path holds none: a path of any other shape is an ordinary one, whose segments tell
// different items apart.
QString pathWithoutCredentials(const QString &path)
{
    if (!path.startsWith(u'/'))
        return {};
    QStringList segments = path.mid(1).split(u'/');
    if (segments.size() >= 4 && isStreamKind(segments[0]) && !segments[1].isEmpty() && !segments[2].isEmpty()) {
        segments.remove(1, 2);
        return u'/' + segments.join(u'/');
    }
    return {};
}

} // namespace

namespace CredentialFreeAddress {

QString of(const QString &address)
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
    const QString path = pathWithoutCredentials(url.path(QUrl::FullyEncoded));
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
