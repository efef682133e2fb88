#include "core/utils/credential_free_address.h"

#include "core/utils/source_logins.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

bool isCredentialKey(const QString &name)
{
    return name.compare(QLatin1String("username"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("password"), Qt::CaseInsensitive) == 0;
}

// A pair of segments that is a stored login ("/<user>/<password>/7.ts" of a portal's M3U export), or
// a user name and the mark a stored address keeps in place of its password.
bool isLoginPair(const QString &user, const QString &password, const SourceLoginSet &logins)
{
    const QString secret = QUrl::fromPercentEncoding(password.toUtf8());
    return !user.isEmpty() && !secret.isEmpty()
        && (SourceLogins::isMark(secret) || logins.contains(QUrl::fromPercentEncoding(user.toUtf8()), secret));
}

// The path without its credential segments: the two after the stream kind ("/movie/<user>/<password>/…"),
// or each pair that is a login. Empty when the path holds none: a path of any other shape is an
// ordinary one, whose segments tell different items apart.
QString pathWithoutCredentials(const QString &path, const SourceLoginSet &logins)
{
    if (!path.startsWith(u'/'))
        return {};
    QStringList segments = path.mid(1).split(u'/');
    if (segments.size() >= 4 && SourceLogins::isStreamKind(segments[0]) && !segments[1].isEmpty() && !segments[2].isEmpty()) {
        segments.remove(1, 2);
        return u'/' + segments.join(u'/');
    }
    bool changed = false;
    for (qsizetype i = 0; i + 1 < segments.size();) {
        if (isLoginPair(segments[i], segments[i + 1], logins)) {
            segments.remove(i, 2);
            changed = true;
        } else {
            ++i;
        }
    }
    return changed ? u'/' + segments.join(u'/') : QString();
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
