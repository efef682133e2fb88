#include "features/downloads/data/download_source_login.h"

#include "shared/utils/credential_free_address.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

bool isStreamKind(const QString &segment)
{
    for (const char *kind : {"live", "movie", "series", "timeshift"})
        if (segment.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

struct Login {
    QString username;
    QString password;
};

// The source's own fields, else the login its list address carries.
std::optional<Login> loginOf(const PlaylistRecord &source)
{
    Login login{source.username.value_or(QString()).trimmed(), source.password.value_or(QString())};
    if (login.username.isEmpty() || login.password.isEmpty()) {
        const QUrlQuery query(QUrl(source.url).query());
        login = Login{query.queryItemValue(QStringLiteral("username"), QUrl::FullyDecoded),
                      query.queryItemValue(QStringLiteral("password"), QUrl::FullyDecoded)};
    }
    if (login.username.isEmpty() || login.password.isEmpty())
        return std::nullopt;
    return login;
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
    const qsizetype kindEnd = path.indexOf(u'/', 1);
    if (!url.isValid() || kindEnd < 0 || !isStreamKind(path.mid(1, kindEnd - 1)))
        return address;
    for (const PlaylistRecord &source : sources) {
        const std::optional<Login> login = loginOf(source);
        if (!login || !sameServer(QUrl(source.url.trimmed()), url))
            continue;
        const QString credentials = QString::fromLatin1(QUrl::toPercentEncoding(login->username)) + u'/'
                                  + QString::fromLatin1(QUrl::toPercentEncoding(login->password));
        url.setPath(path.left(kindEnd + 1) + credentials + path.mid(kindEnd), QUrl::StrictMode);
        return url.toString(QUrl::FullyEncoded);
    }
    return address;
}

QCoro::Task<QString> restore(AppDatabase &database, qint64 profileId, QString address)
{
    if (CredentialFreeAddress::of(address) != address)
        co_return address;
    auto read = [profileId](DbSession &s) { return s.select<PlaylistsTable>(QStringLiteral("WHERE profile_id = ? ORDER BY id"), {profileId}); };
    const std::vector<PlaylistRecord> sources = co_await database.read(std::move(read));
    co_return withLogin(address, sources);
}

} // namespace DownloadSourceLogin
