/*
 * Reads the version and build number as built in, untrimmed, and joins them, as in "v1.2.0+45".
 */
#include "core/config/app_package_info.h"

#include "build_settings.h"

QString AppPackageInfo::version()
{
    return QString::fromUtf8(BuildSettings::kAppVersion);
}

QString AppPackageInfo::buildNumber()
{
    return QString::fromUtf8(BuildSettings::kAppBuild);
}

QString AppPackageInfo::versionLabel()
{
    return QStringLiteral("v%1+%2").arg(version(), buildNumber());
}
