#include "core/utils/source_list_login.h"

#include <QHash>
#include <QUrl>

namespace {

QStringList decodedSegments(const QUrl &url)
{
    QStringList segments = url.path(QUrl::FullyEncoded).mid(1).split(u'/');
    for (QString &segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toUtf8());
    return segments;
}

// The pair of segments where an entry's address holds a login, if it has that shape.
std::optional<std::pair<QString, QString>> loginPlaceOf(const QUrl &address)
{
    const QStringList segments = decodedSegments(address);
    if (segments.size() >= 4 && SourceLogins::isStreamKind(segments[0]))
        return std::pair{segments[1], segments[2]};
    if (segments.size() == 3)
        return std::pair{segments[0], segments[1]};
    return std::nullopt;
}

std::optional<SourceLogin> confirmedPathPair(const QUrl &link, const QStringList &entries)
{
    const QStringList path = decodedSegments(link);
    for (const QString &entry : entries.mid(0, SourceListLogin::kEntriesLookedAt)) {
        const QUrl address(entry.trimmed(), QUrl::TolerantMode);
        if (address.host().compare(link.host(), Qt::CaseInsensitive) != 0)
            continue;
        const std::optional<std::pair<QString, QString>> place = loginPlaceOf(address);
        if (!place || place->first.isEmpty() || place->second.isEmpty() || SourceLogins::isMark(place->second))
            continue;
        for (qsizetype i = 0; i + 1 < path.size(); ++i)
            if (path[i] == place->first && path[i + 1] == place->second)
                return SourceLogin{place->first, place->second, {}, link.host().toLower()};
    }
    return std::nullopt;
}

bool isLoginSegment(const QString &segment)
{
    return !segment.isEmpty() && !SourceLogins::isMark(segment);
}

std::optional<std::pair<QString, QString>> exportLinkPair(const QStringList &path)
{
    if (path.size() == 4 && path[0].compare(QLatin1String("playlist"), Qt::CaseInsensitive) == 0 &&
        path[3].startsWith(QLatin1String("m3u"), Qt::CaseInsensitive) && isLoginSegment(path[1]) && isLoginSegment(path[2]))
        return std::pair{path[1], path[2]};
    return std::nullopt;
}

// Whether the two paths are the same but for the pair that ends at `end`.
bool sameButThePairAt(const QStringList &path, const QStringList &other, qsizetype end)
{
    for (qsizetype i = 0; i < path.size(); ++i)
        if (i != end && i != end - 1 && path[i] != other[i])
            return false;
    return true;
}

// The pair where the stored link held its login's mark: beside the same user name, or, on the same
// host with the rest of the link unchanged, a new account's.
std::optional<std::pair<QString, QString>> pairWhereStoredMarkWas(const QUrl &link, const QStringList &path, const QString &storedLink)
{
    const QUrl stored(storedLink.trimmed(), QUrl::TolerantMode);
    if (storedLink.isEmpty() || !stored.isValid())
        return std::nullopt;
    const QStringList storedPath = decodedSegments(stored);
    if (storedPath.size() != path.size())
        return std::nullopt;
    const bool sameHost = stored.host().compare(link.host(), Qt::CaseInsensitive) == 0;
    for (qsizetype i = 1; i < path.size(); ++i)
        if (SourceLogins::isMark(storedPath[i]) && isLoginSegment(path[i - 1]) && isLoginSegment(path[i]) &&
            (storedPath[i - 1] == path[i - 1] || (sameHost && sameButThePairAt(path, storedPath, i))))
            return std::pair{path[i - 1], path[i]};
    return std::nullopt;
}

} // namespace

namespace SourceListLogin {

std::optional<SourceLogin> ofLink(const QString &link, const QString &storedLink)
{
    if (std::optional<SourceLogin> login = SourceLogins::ofLink(link))
        return login;
    const QUrl url(link.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QStringList path = decodedSegments(url);
    std::optional<std::pair<QString, QString>> pair = exportLinkPair(path);
    if (!pair)
        pair = pairWhereStoredMarkWas(url, path, storedLink);
    if (!pair)
        return std::nullopt;
    return SourceLogin{pair->first, pair->second, {}, url.host().toLower()};
}

std::optional<SourceLogin> ofSource(const QString &link, const std::optional<QString> &guide, const QString &storedLink)
{
    if (std::optional<SourceLogin> login = ofLink(link, storedLink))
        return login;
    return guide ? SourceLogins::ofLink(*guide) : std::nullopt;
}

std::optional<SourceLogin> ofKeptSource(const QString &link, const std::optional<QString> &guide)
{
    if (std::optional<SourceLogin> login = ofSource(link, guide))
        return login;
    const QUrl url(link.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    const QStringList path = decodedSegments(url);
    if (path.size() != 3 || !isLoginSegment(path[0]) || !isLoginSegment(path[1]) || path[2].isEmpty())
        return std::nullopt;
    return SourceLogin{path[0], path[1], {}, url.host().toLower()};
}

std::optional<SourceLogin> learn(const QString &link, const QString &servedFrom, const QStringList &entries)
{
    for (const QString &address : {servedFrom, link}) {
        if (address.isEmpty())
            continue;
        if (std::optional<SourceLogin> login = ofLink(address))
            return login;
        const QUrl url(address.trimmed(), QUrl::TolerantMode);
        if (!url.isValid() || url.host().isEmpty())
            continue;
        if (std::optional<SourceLogin> login = confirmedPathPair(url, entries))
            return login;
    }
    return std::nullopt;
}

std::optional<QString> passwordBeside(const QString &username, const QStringList &addresses)
{
    QHash<QString, int> seen;
    std::optional<QString> most;
    int mostSeen = 0;
    for (const QString &address : addresses) {
        std::optional<QString> password;
        if (const std::optional<SourceLogin> login = SourceLogins::ofLink(address); login && login->username == username)
            password = login->password;
        else if (const std::optional<std::pair<QString, QString>> place = loginPlaceOf(QUrl(address.trimmed(), QUrl::TolerantMode));
                 place && place->first == username && isLoginSegment(place->second))
            password = place->second;
        if (!password)
            continue;
        if (const int count = ++seen[*password]; count > mostSeen) {
            most = password;
            mostSeen = count;
        }
    }
    return most;
}

} // namespace SourceListLogin
