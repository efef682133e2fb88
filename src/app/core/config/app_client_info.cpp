/*
 * Builds the client headers once and keeps them in a process-wide map. headers() hands out a
 * reference to that map, which is empty until initialize() has run, so initialize() must come
 * before the first request that needs them.
 */
#include "core/config/app_client_info.h"

#include "build_settings.h"

namespace {
constexpr const char *kPlatform = "windows";

QMap<QString, QString> &storedHeaders()
{
    static QMap<QString, QString> headers;
    return headers;
}
} // namespace

QCoro::Task<> AppClientInfo::initialize()
{
    storedHeaders() = buildHeaders(QString::fromUtf8(BuildSettings::kAppBuild), QString::fromLatin1(kPlatform),
                                   QString::fromUtf8(BuildSettings::kAppVersion));
    co_return;
}

const QMap<QString, QString> &AppClientInfo::headers()
{
    return storedHeaders();
}

QMap<QString, QString> AppClientInfo::buildHeaders(const QString &buildNumber, const QString &platform,
                                                   const QString &version)
{
    QMap<QString, QString> headers;
    const QString trimmedVersion = version.trimmed();
    const QString trimmedBuild = buildNumber.trimmed();
    // Version "1.2.0" with build "45" gives "1.2.0+45", and with a blank build "1.2.0". A blank
    // version leaves the header out, even when there is a build number.
    if (!trimmedVersion.isEmpty())
        headers.insert(QStringLiteral("X-App-Version"),
                       trimmedBuild.isEmpty() ? trimmedVersion : trimmedVersion + '+' + trimmedBuild);
    headers.insert(QStringLiteral("X-App-Platform"), platform);
    return headers;
}
