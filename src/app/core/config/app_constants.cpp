/*
 * Decodes three built-in constants as UTF-8 and trims them, so one holding only white space reads
 * as empty.
 */
#include "core/config/app_constants.h"

#include "build_settings.h"

QString AppConstants::tmdbApiKey()
{
    return QString::fromUtf8(BuildSettings::kTmdbApiKey).trimmed();
}

QString AppConstants::updateManifestUrl()
{
    return QString::fromUtf8(BuildSettings::kUpdateManifestUrl).trimmed();
}

QString AppConstants::defaultUserAgent()
{
    return QString::fromUtf8(BuildSettings::kDefaultUserAgent).trimmed();
}
