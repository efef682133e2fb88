/*
 * Rebuilds the login part of a portal address in two steps. restore reads the profile's playlist
 * rows in id order, and withLogin inserts the login of the first row that yields one and names the
 * same server. Both hand the address back unchanged if it already holds a login, and withLogin
 * does the same when the path does not fit or no row matches.
 */
#include "features/downloads/data/download_source_login.h"

#include "shared/utils/credential_free_address.h"
#include "shared/utils/source_logins.h"

#include <QUrl>

namespace {

bool isStreamKind(const QString &segment)
{
    for (const char *kind : {"live", "movie", "series", "timeshift"})
        if (segment.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool sameServer(const QUrl &left, const QUrl &right)
{
    return left.scheme() == right.scheme() && left.host().compare(right.host(), Qt::CaseInsensitive) == 0
        && left.port(left.scheme() == u"https" ? 443 : 80) == right.port(right.scheme() == u"https" ? 443 : 80);
}

} // namespace

namespace DownloadSourceLogin {

QString withLogin(const QString &address, const std::vector<PlaylistRecord> &sources)
{
    if (CredentialFreeAddress::of(address) != address)
        return address;
    QUrl url(address.trimmed());
    const QString path = url.path(QUrl::FullyEncoded);
    // The search starts after the leading slash, so kindEnd is the slash that closes the first
    // segment: 6 for "/movie/881.mkv". A path with a single segment gives -1 and is left alone.
    const qsizetype kindEnd = path.indexOf(u'/', 1);
    if (!url.isValid() || kindEnd < 0 || !isStreamKind(path.mid(1, kindEnd - 1)))
        return address;
    for (const PlaylistRecord &source : sources) {
        const std::optional<SourceLogin> login =
            SourceLogins::ofSource(source.username.value_or(QString()), source.password.value_or(QString()), source.url);
        if (!login || !sameServer(QUrl(source.url.trimmed()), url))
            continue;
        // Percent-encoding keeps a slash inside a name or password from adding a path segment.
        const QString credentials = QString::fromLatin1(QUrl::toPercentEncoding(login->username)) + u'/'
                                  + QString::fromLatin1(QUrl::toPercentEncoding(login->password));
        // Both halves keep the slash at kindEnd, one before and one after the login: "/movie/" +
        // "u/p" + "/881.mkv".
        url.setPath(path.left(kindEnd + 1) + credentials + path.mid(kindEnd), QUrl::StrictMode);
        return url.toString(QUrl::FullyEncoded);
    }
    return address;
}

QCoro::Task<QString> restore(AppDatabase &database, qint64 profileId, QString address)
{
    // Checked here as well as in withLogin, so that an address with a login costs no database
    // read.
    if (CredentialFreeAddress::of(address) != address)
        co_return address;
    auto read = [profileId](DbSession &s) { return s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {profileId}); };
    const std::vector<PlaylistRecord> sources = co_await database.read(std::move(read));
    co_return withLogin(address, sources);
}

} // namespace DownloadSourceLogin
