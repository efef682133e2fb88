/*
 * Turns one playlist link into the ordered list of addresses to try. The link is trimmed and, if
 * it is a file page on the web host, rewritten to the raw host; the other candidates are derived
 * from that result, not from the link as given. A link that does not fit the file-page pattern is
 * only trimmed, and one without a scheme or host stays the only candidate.
 */
#include "features/playlist/data/m3u/playlist_url_candidates.h"

#include <QUrl>

namespace {

QStringList pathSegments(const QUrl &url)
{
    QString path = url.path();
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    // An empty path must give no segments, since splitting it would give one empty segment.
    return path.isEmpty() ? QStringList() : path.split(u'/');
}

} // namespace

namespace PlaylistUrlCandidates {

QString normalizePlaylistUrl(const QString &link, const CodeHostingHosts &hosts)
{
    const QString trimmed = link.trimmed();
    const QUrl url(trimmed);
    if (!url.isValid() || url.host().toLower() != hosts.webHost)
        return trimmed;
    const QStringList segments = pathSegments(url);
    if (segments.size() < 5 || segments[2] != QLatin1String("blob"))
        return trimmed;
    // For /o/r/blob/main/tv/a.m3u the rest is tv/a.m3u and the result ends in /o/r/main/tv/a.m3u;
    // a query or fragment is dropped.
    const QString rest = segments.mid(4).join(u'/');
    if (segments[0].isEmpty() || segments[1].isEmpty() || segments[3].isEmpty() || rest.isEmpty())
        return trimmed;
    return QStringLiteral("https://%1/%2/%3/%4/%5").arg(hosts.rawHost, segments[0], segments[1], segments[3], rest);
}

QStringList build(const QString &link, const CodeHostingHosts &hosts)
{
    const QString first = normalizePlaylistUrl(link, hosts);
    QStringList candidates{first};
    const QUrl url(first);
    if (url.isValid() && !url.scheme().isEmpty() && !url.host().isEmpty()) {
        if (url.scheme().toLower() == QLatin1String("https")) {
            QUrl plain = url;
            plain.setScheme(QStringLiteral("http"));
            candidates << plain.toString();
        }
        QStringList segments = pathSegments(url);
        if (url.host().toLower() == hosts.rawHost && segments.size() >= 4) {
            const QString branch = segments[2].toLower();
            const QString swapped = branch == QLatin1String("master") ? QStringLiteral("main")
                : branch == QLatin1String("main")                     ? QStringLiteral("master")
                                                                      : QString();
            // Null for any other branch name. The variant starts from `url`, so it keeps the
            // scheme of the first candidate.
            if (!swapped.isEmpty()) {
                segments[2] = swapped;
                QUrl other = url;
                other.setPath(u'/' + segments.join(u'/'));
                candidates << other.toString();
            }
        }
    }
    candidates.removeDuplicates();
    return candidates;
}

bool isPlainHttpVariant(const QString &candidate, const QString &original)
{
    return QUrl(original).scheme().toLower() == QLatin1String("https")
        && QUrl(candidate).scheme().toLower() == QLatin1String("http");
}

} // namespace PlaylistUrlCandidates
