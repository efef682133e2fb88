/*
 * Sorts a trimmed trailer key into a bare video id, an acceptable address or neither, with the
 * same id check serving both launching and logging. An id cannot contain a colon, slash or dot, so
 * a full address never passes as one.
 */
#include "features/trailers/domain/trailer_outside_address.h"

#include <QRegularExpression>
#include <QUrlQuery>

namespace {

const QString kWatchPage = QStringLiteral("https://www.youtube.com/watch");

bool isVideoId(const QString &key)
{
    static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    return form.match(key).hasMatch();
}

bool isKnownTrailerHost(const QString &host)
{
    static const QStringList hosts{QStringLiteral("youtube.com"), QStringLiteral("www.youtube.com"),
                                   QStringLiteral("m.youtube.com"), QStringLiteral("youtu.be")};
    // Hosts match whole names, so other subdomains are refused.
    return hosts.contains(host.toLower());
}

} // namespace

std::optional<QUrl> outsideTrailerAddress(const QString &key)
{
    const QString trimmed = key.trimmed();
    if (isVideoId(trimmed)) {
        QUrl watch(kWatchPage);
        watch.setQuery(QUrlQuery{{QStringLiteral("v"), trimmed}});
        return watch;
    }
    const QUrl address(trimmed, QUrl::StrictMode);
    // A port of -1 means the address names none; 443 passes and 8443 is refused.
    if (!address.isValid() || address.scheme() != QLatin1String("https") || !address.userInfo().isEmpty()
        || (address.port() != -1 && address.port() != 443) || !isKnownTrailerHost(address.host()))
        return std::nullopt;
    return address;
}

QString loggableTrailerKey(const QString &key)
{
    const QString trimmed = key.trimmed();
    if (isVideoId(trimmed))
        return trimmed;
    // Without a scheme, text such as "two words" is replaced entirely rather than logged.
    const QUrl address(trimmed);
    if (!address.isValid() || address.scheme().isEmpty())
        return QStringLiteral("(not an address)");
    return address.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}
