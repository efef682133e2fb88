#pragma once

// Checks the release manifest and compares the release it offers with the installed one. The check runs
// only when a view asks for it; nothing is cached.
#include "core/network/http_client.h"
#include "core/update/app_update_models.h"
#include "core/update/update_config.h"

class AppUpdateService {
public:
    // `client` is the shared client; the manifest lies on another host than the backend, so it carries
    // none of the backend's headers.
    explicit AppUpdateService(HttpClient &client, QUrl manifestUri = UpdateConfig::manifestUri(),
                              std::function<InstalledAppVersion()> installedVersion = InstalledAppVersion::current);

    // Fails with the client's HttpError, or ParseException for a manifest it cannot use.
    QCoro::Task<AppUpdateCheckResult> checkForUpdate();
    QCoro::Task<InstalledAppVersion> getInstalledVersion();

private:
    HttpClient &m_client;
    QUrl m_manifestUri;
    std::function<InstalledAppVersion()> m_installedVersion;
};
