/*
 * Fetches the manifest and passes its body through ReleaseManifest, together with the installed
 * release, to get the result.
 */
#include "core/update/app_update_service.h"

#include "core/update/release_manifest.h"

AppUpdateService::AppUpdateService(HttpClient &client, QUrl manifestUri,
                                   std::function<InstalledAppVersion()> installedVersion)
    : m_client(client)
    , m_manifestUri(std::move(manifestUri))
    , m_installedVersion(std::move(installedVersion))
{
}

QCoro::Task<InstalledAppVersion> AppUpdateService::getInstalledVersion()
{
    // The function is called anew for each request, so a caller can supply another installed
    // release.
    co_return m_installedVersion();
}

QCoro::Task<AppUpdateCheckResult> AppUpdateService::checkForUpdate()
{
    const InstalledAppVersion installed = co_await getInstalledVersion();
    HttpRequest request = HttpRequest::get(m_manifestUri.toString());
    request.headers.set(QStringLiteral("Accept"), QStringLiteral("application/json"));
    const HttpResponse response = co_await m_client.send(std::move(request));
    // Exceptions from reading or judging the manifest leave through the task to whoever awaits it.
    co_return ReleaseManifest::readRelease(ReleaseManifest::readDocument(response.body), installed);
}
