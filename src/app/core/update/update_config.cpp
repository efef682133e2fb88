/*
 * Builds the update addresses from the build settings, with the https web site as the base of the
 * fallback.
 */
#include "core/update/update_config.h"

#include "build_settings.h"
#include "core/config/app_constants.h"

namespace {
const QString kDefaultManifestPath = QStringLiteral("/releases/app_versions.json");
} // namespace

QUrl UpdateConfig::manifestUri()
{
    // Strict parsing turns a malformed address into an invalid URL instead of repairing it, so it
    // falls through to the web site.
    const QUrl configured(AppConstants::updateManifestUrl(), QUrl::StrictMode);
    if (configured.isValid() && !configured.isEmpty())
        return configured;
    QUrl fallback = fallbackUri();
    fallback.setPath(kDefaultManifestPath);
    return fallback;
}

QUrl UpdateConfig::fallbackUri()
{
    QUrl site;
    site.setScheme(QStringLiteral("https"));
    site.setHost(QString::fromUtf8(BuildSettings::kWebsiteHost));
    return site;
}
