#pragma once

// Installs a new release in place: downloads the installer, proves it against the manifest's SHA-256 and
// asks the host program, over the update channel, to start it (the host then closes the application).
#include "core/network/http_client.h"
#include "core/update/app_update_models.h"
#include "engine/binary_messenger.h"

#include <stdexcept>

// The host refused or failed to start the installer; `code` is the host's error code.
class UpdateChannelException final : public std::runtime_error {
public:
    UpdateChannelException(QString code, const QString &message)
        : std::runtime_error(message.toStdString())
        , m_code(std::move(code))
    {
    }
    const QString &code() const { return m_code; }

private:
    QString m_code;
};

struct WindowsAppUpdateInstallerOptions {
    // A client of the caller's; by default the installer makes its own.
    HttpClient *downloadClient = nullptr;
    std::function<QCoro::Task<QString>()> temporaryDirectory;
    // By default the update channel of `messenger`.
    std::function<QCoro::Task<>(QString installerPath)> launchInstaller;
    engine::BinaryMessenger *messenger = nullptr;
};

class WindowsAppUpdateInstaller {
public:
    using TemporaryDirectory = std::function<QCoro::Task<QString>()>;
    using LaunchInstaller = std::function<QCoro::Task<>(QString installerPath)>;
    using ProgressCallback = std::function<void(const WindowsUpdateProgress &)>;

    explicit WindowsAppUpdateInstaller(WindowsAppUpdateInstallerOptions options = {});

    // Completes once the host accepted the installer. Every failure removes what was downloaded and is
    // passed on: HttpError (a cancellation has the kind cancel), ParseException, UpdateChannelException,
    // std::logic_error for a second install while one runs.
    QCoro::Task<> install(AppUpdateCheckResult result, CancelToken cancelToken, ProgressCallback onProgress);

    // Sends "install" with the installer's path to the host's update channel.
    static LaunchInstaller channelLauncher(engine::BinaryMessenger *messenger);

private:
    QCoro::Task<> downloadAndLaunch(const AppUpdateCheckResult &result, const CancelToken &cancelToken,
                                    const ProgressCallback &onProgress, QString partPath, QString installerPath);
    QCoro::Task<> download(const HttpRequest &request, const QString &partPath, const ProgressCallback &onProgress);

    std::unique_ptr<HttpClient> m_ownClient;
    HttpClient *m_client;
    TemporaryDirectory m_temporaryDirectory;
    LaunchInstaller m_launchInstaller;
    bool m_inProgress = false;
};
