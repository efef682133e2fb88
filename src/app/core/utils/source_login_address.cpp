#include "core/utils/source_login_address.h"

#include "core/utils/credential_free_address.h"
#include "core/utils/url_query_items.h"

#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

QString decoded(const QString &encoded)
{
    return QUrl::fromPercentEncoding(encoded.toUtf8());
}

QString encoded(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

std::optional<QUrl> parsed(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (!trimmed.contains(QLatin1String("://")))
        return std::nullopt;
    QUrl url(trimmed, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

// A query value as a form writes it may carry a space as "+".
std::optional<QString> markOfQueryLogin(const QString &username, const QString &password, const SourceLoginSet &logins)
{
    if (std::optional<QString> mark = logins.markOf(username, password))
        return mark;
    QString spaced = password;
    return spaced.contains(u'+') ? logins.markOf(username, spaced.replace(u'+', u' ')) : std::nullopt;
}

bool markUserPart(QUrl &url, const SourceLoginSet &logins)
{
    if (url.password().isEmpty())
        return false;
    const std::optional<QString> mark = logins.markOf(url.userName(QUrl::FullyDecoded), url.password(QUrl::FullyDecoded));
    if (mark)
        url.setPassword(*mark, QUrl::DecodedMode);
    return mark.has_value();
}

bool markQuery(QUrl &url, const SourceLoginSet &logins)
{
    if (!url.hasQuery())
        return false;
    UrlQueryItems query(url.query(QUrl::FullyEncoded));
    const std::optional<qsizetype> user = query.indexOf(QStringLiteral("username"));
    const std::optional<qsizetype> password = query.indexOf(QStringLiteral("password"));
    if (!user || !password)
        return false;
    const std::optional<QString> mark = markOfQueryLogin(query.valueAt(*user), query.valueAt(*password), logins);
    if (!mark)
        return false;
    query.setEncodedValue(*password, *mark);
    url.setQuery(query.toString(), QUrl::TolerantMode);
    return true;
}

bool markPath(QUrl &url, const SourceLoginSet &logins)
{
    const QString path = url.path(QUrl::FullyEncoded);
    if (!path.startsWith(u'/'))
        return false;
    QStringList segments = path.mid(1).split(u'/');
    bool changed = false;
    for (qsizetype i = 0; i + 1 < segments.size(); ++i) {
        if (const std::optional<QString> mark = logins.markOf(decoded(segments[i]), decoded(segments[i + 1]))) {
            segments[i + 1] = *mark;
            changed = true;
            ++i;
        }
    }
    if (changed)
        url.setPath(u'/' + segments.join(u'/'), QUrl::TolerantMode);
    return changed;
}

// Marks the logins where providers write them, found in the text as it is: a list's many addresses need
// no parse. A login with characters an address encodes is left to the parse.
QString withoutLoginsAsWritten(const QString &address, const SourceLoginSet &logins)
{
    QString text = address;
    const qsizetype authority = text.indexOf(QLatin1String("://"));
    if (authority < 0)
        return text;
    for (const SourceLoginSet::WrittenLogin &login : logins.writtenLogins()) {
        if (!text.contains(login.password))
            continue;
        text.replace(login.userPart, login.markedUserPart);
        const qsizetype path = text.indexOf(u'/', authority + 3);
        const qsizetype user = login.pair.size() - login.password.size() - 1;
        for (qsizetype at = path < 0 ? -1 : text.indexOf(login.pair, path); at >= 0; at = text.indexOf(login.pair, at + 1))
            text.replace(at + user, login.password.size(), login.mark);
        for (qsizetype at = text.indexOf(login.query); at >= 0; at = text.indexOf(login.query, at + 1)) {
            const qsizetype end = at + login.query.size();
            const bool whole = at > 0 && (text[at - 1] == u'?' || text[at - 1] == u'&')
                && (end == text.size() || text[end] == u'&' || text[end] == u'#');
            if (whole)
                text.replace(end - login.password.size(), login.password.size(), login.mark);
        }
    }
    return text;
}

// The address with the password of each mark it holds; `gone`, when given, tells whether a mark names no
// known login.
QString restoredLogins(const QString &address, const SourceLoginSet &logins, bool *gone)
{
    if (!address.contains(u'~') || (logins.isEmpty() && !gone))
        return address;
    std::optional<QUrl> url = parsed(address);
    if (!url)
        return address;
    const auto passwordOf = [&](const QString &mark) {
        const std::optional<QString> password = logins.passwordOf(mark);
        if (!password && gone)
            *gone = true;
        return password;
    };
    bool changed = false;
    if (SourceLogins::isMark(url->password())) {
        if (const std::optional<QString> password = passwordOf(url->password())) {
            url->setPassword(*password, QUrl::DecodedMode);
            changed = true;
        }
    }
    if (url->hasQuery()) {
        UrlQueryItems query(url->query(QUrl::FullyEncoded));
        bool queryChanged = false;
        for (qsizetype index = 0; index < query.size(); ++index) {
            const QString value = query.valueAt(index);
            if (!SourceLogins::isMark(value)) {
                // An address handed to a peer that fetches it for this device ("…/proxy/fetch?url=…").
                const QString inner = value.contains(QLatin1String("://")) ? restoredLogins(value, logins, gone) : value;
                if (inner != value) {
                    query.setEncodedValue(index, encoded(inner));
                    queryChanged = true;
                }
                continue;
            }
            if (const std::optional<QString> password = passwordOf(value)) {
                query.setEncodedValue(index, encoded(*password));
                queryChanged = true;
            }
        }
        if (queryChanged) {
            url->setQuery(query.toString(), QUrl::TolerantMode);
            changed = true;
        }
    }
    QStringList segments = url->path(QUrl::FullyEncoded).split(u'/');
    bool pathChanged = false;
    for (QString &segment : segments) {
        if (!SourceLogins::isMark(segment))
            continue;
        if (const std::optional<QString> password = passwordOf(segment)) {
            segment = encoded(*password);
            pathChanged = true;
        }
    }
    if (pathChanged) {
        url->setPath(segments.join(u'/'), QUrl::TolerantMode);
        changed = true;
    }
    return changed ? url->toString(QUrl::FullyEncoded) : address;
}

} // namespace

namespace SourceLoginAddress {

QString withoutLogins(const QString &address, const SourceLoginSet &logins)
{
    if (!logins.mayHoldPassword(address))
        return address;
    const QString written = withoutLoginsAsWritten(address, logins);
    if (!logins.mayHoldPassword(written))
        return written;
    std::optional<QUrl> url = parsed(written);
    if (!url)
        return written;
    const bool userPart = markUserPart(*url, logins);
    const bool query = markQuery(*url, logins);
    const bool path = markPath(*url, logins);
    return userPart || query || path ? url->toString(QUrl::FullyEncoded) : written;
}

QString withoutLogins(const QString &address)
{
    return withoutLogins(address, *SourceLogins::current());
}

QString withLogins(const QString &address, const SourceLoginSet &logins)
{
    return restoredLogins(address, logins, nullptr);
}

bool namesGoneLogin(const QString &address, const SourceLoginSet &logins)
{
    bool gone = false;
    restoredLogins(address, logins, &gone);
    return gone;
}

bool namesGoneLogin(const QString &address)
{
    return namesGoneLogin(address, *SourceLogins::current());
}

QString withLogins(const QString &address)
{
    return withLogins(address, *SourceLogins::current());
}

QString withMarkOf(const QString &address, const QString &marked, const SourceLoginSet &logins)
{
    static const QRegularExpression markPattern(QStringLiteral("~[0-9a-f]{16}"));
    QSet<QString> known;
    for (const QRegularExpressionMatch &mark : markPattern.globalMatch(marked))
        if (logins.passwordOf(mark.captured()))
            known.insert(mark.captured());
    if (known.size() != 1)
        return address;
    const SourceLogin *login = logins.loginOf(*known.cbegin());
    QString renewed = address;
    for (const QRegularExpressionMatch &mark : markPattern.globalMatch(address))
        if (!logins.passwordOf(mark.captured()))
            renewed = withLoginMoved(renewed, mark.captured(), login->username, login->mark);
    return renewed;
}

QString withLoginMoved(const QString &address, const QString &mark, const QString &username, const QString &renewed)
{
    if (!address.contains(mark))
        return address;
    QString moved = address;
    if (std::optional<QUrl> url = parsed(address)) {
        bool changed = false;
        if (url->password(QUrl::FullyDecoded) == mark) {
            url->setUserName(username, QUrl::DecodedMode);
            changed = true;
        }
        if (url->hasQuery()) {
            UrlQueryItems query(url->query(QUrl::FullyEncoded));
            const std::optional<qsizetype> user = query.indexOf(QStringLiteral("username"));
            const std::optional<qsizetype> password = query.indexOf(QStringLiteral("password"));
            bool queryChanged = false;
            if (user && password && query.valueAt(*password) == mark) {
                query.setEncodedValue(*user, encoded(username));
                queryChanged = true;
            }
            // An address a peer fetches for this device holds the login in a value of its own.
            for (qsizetype index = 0; index < query.size(); ++index) {
                const QString value = query.valueAt(index);
                if (!value.contains(QLatin1String("://")) || !value.contains(mark))
                    continue;
                query.setEncodedValue(index, encoded(withLoginMoved(value, mark, username, renewed)));
                queryChanged = true;
            }
            if (queryChanged) {
                url->setQuery(query.toString(), QUrl::TolerantMode);
                changed = true;
            }
        }
        QStringList segments = url->path(QUrl::FullyEncoded).split(u'/');
        bool pathChanged = false;
        // The first segment is the empty text before the path's "/".
        for (qsizetype i = 2; i < segments.size(); ++i) {
            if (segments[i] == mark) {
                segments[i - 1] = encoded(username);
                pathChanged = true;
            }
        }
        if (pathChanged)
            url->setPath(segments.join(u'/'), QUrl::TolerantMode);
        if (changed || pathChanged)
            moved = url->toString(QUrl::FullyEncoded);
    }
    return moved.replace(mark, renewed);
}

QString withLostLogin(const QString &address, const SourceLoginSet &logins)
{
    std::optional<QUrl> url = parsed(address);
    if (!url || CredentialFreeAddress::of(address, logins) != address)
        return address;
    const QString path = url->path(QUrl::FullyEncoded);
    const qsizetype kindEnd = path.indexOf(u'/', 1);
    if (!path.startsWith(u'/') || kindEnd < 0)
        return address;
    // An archive's address is made from its channel's, never stored without its login.
    const QStringView kind = QStringView(path).sliced(1, kindEnd - 1);
    if (!SourceLogins::isStreamKind(kind) || kind.compare(u"timeshift", Qt::CaseInsensitive) == 0)
        return address;
    for (const SourceLogin &login : logins.logins()) {
        if (login.mark.isEmpty() || login.host.compare(url->host(), Qt::CaseInsensitive) != 0)
            continue;
        url->setPath(path.left(kindEnd + 1) + encoded(login.username) + u'/' + login.mark + path.mid(kindEnd), QUrl::TolerantMode);
        return url->toString(QUrl::FullyEncoded);
    }
    return address;
}

} // namespace SourceLoginAddress
