/*
 * Fills in the installed release from the build settings and derives the texts and checks that the
 * update steps use.
 */
#include "core/update/app_update_models.h"

#include "build_settings.h"

#include <QCoreApplication>
#include <QRegularExpression>

QString InstalledAppVersion::displayVersion() const
{
    if (!buildNumber)
        return version;
    return QStringLiteral("%1 (Build %2)").arg(version).arg(*buildNumber);
}

InstalledAppVersion InstalledAppVersion::current()
{
    bool ok = false;
    const int build = QString::fromUtf8(BuildSettings::kAppBuild).trimmed().toInt(&ok);
    // A build text that is not an integer leaves the number empty, and displayVersion then shows
    // the version alone.
    return {QString::fromUtf8(BuildSettings::kAppVersion).trimmed(), ok ? std::optional<int>(build) : std::nullopt,
            QCoreApplication::applicationName()};
}

QString AppUpdateCheckResult::remoteReleaseKey() const
{
    return QStringLiteral("%1+%2").arg(latestVersion).arg(latestBuildNumber.value_or(0));
}

bool AppUpdateCheckResult::supportsWindowsInstall() const
{
    static const QRegularExpression digest(QStringLiteral("^[a-fA-F0-9]{64}$"));
    // Only the path is tested, in any letter case, so a query after ".EXE" does no harm. A missing
    // digest becomes an empty text, which fails the pattern.
    return updateUri.scheme() == QLatin1String("https") && updateUri.path().toLower().endsWith(QLatin1String(".exe")) &&
           digest.match(sha256.value_or(QString())).hasMatch();
}
