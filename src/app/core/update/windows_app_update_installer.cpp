/*
 * Downloads the installer to a part file, hashes it on a worker, renames it and hands its path to
 * a launch function. install() admits one run at a time and owns the cleanup, downloadAndLaunch()
 * performs the steps in order and reports each phase, and download() writes the response stream to
 * disk. An exception from any of these steps travels up to install(), which deletes both files,
 * clears the busy flag and rethrows it. The final name is given only after the digest has matched.
 */
#include "core/update/windows_app_update_installer.h"

#include "core/concurrency/worker_future.h"
#include "core/errors/app_exception.h"
#include "engine/engine_handle.h"
#include "engine/method_channel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>


#include <algorithm>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kConnectTimeout = 30s;
constexpr std::chrono::milliseconds kReceiveTimeout = 30s;
const QString kUpdateFolder = QStringLiteral("windows-update");
const QString kInstallerName = QStringLiteral("setup.exe");
const QString kPartName = QStringLiteral("setup.exe.part");

QCoro::Task<QString> systemTemporaryDirectory()
{
    co_return QStandardPaths::writableLocation(QStandardPaths::TempLocation);
}

// Runs on a worker: the file is read in blocks, never whole.
QString sha256Of(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(file.errorString().toStdString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // False means the file could not be read to its end; the digest of a mere part must not be
    // returned.
    if (!hash.addData(&file))
        throw std::runtime_error(file.errorString().toStdString());
    return QString::fromLatin1(hash.result().toHex());
}

// Raises the error kind that stands for a cancelled request, so the caller handles a cancellation
// between two steps like one during the transfer.
void throwIfCancelled(const CancelToken &token, const HttpRequest &request)
{
    if (token.isCancelled())
        throw HttpError(HttpClientErrorType::cancel, request, std::nullopt, QStringLiteral("Request cancelled"));
}

void removeIfPresent(const QString &path)
{
    // The path is still empty when the installation failed before the folder was known.
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

} // namespace

WindowsAppUpdateInstaller::WindowsAppUpdateInstaller(WindowsAppUpdateInstallerOptions options)
    : m_client(options.downloadClient)
    , m_temporaryDirectory(options.temporaryDirectory ? std::move(options.temporaryDirectory)
                                                      : systemTemporaryDirectory)
    , m_launchInstaller(options.launchInstaller ? std::move(options.launchInstaller)
                                                : channelLauncher(options.messenger))
{
    // m_client does not own its target: a client passed in must outlive this object, while the
    // default one is kept alive by m_ownClient.
    if (!m_client) {
        HttpClientOptions clientOptions;
        clientOptions.connectTimeout = kConnectTimeout;
        m_ownClient = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), clientOptions);
        m_client = m_ownClient.get();
    }
}

WindowsAppUpdateInstaller::LaunchInstaller
WindowsAppUpdateInstaller::channelLauncher(engine::BinaryMessenger *messenger)
{
    // The captured pointer lives in the function object, not in the coroutine's frame, so that
    // object must outlive the running task; m_launchInstaller holds it here.
    return [messenger](QString installerPath) -> QCoro::Task<> {
        if (!messenger)
            throw UpdateChannelException(QStringLiteral("not_implemented"), QStringLiteral("No update channel"));
        const engine::MethodChannel channel(*messenger, QString::fromLatin1(engine::kUpdateChannelName));
        const engine::MethodResult answer = channel.invokeMethod(QStringLiteral("install"), installerPath);
        if (answer.kind == engine::MethodResult::Kind::Error)
            throw UpdateChannelException(answer.errorCode, answer.errorMessage);
        if (answer.kind == engine::MethodResult::Kind::NotImplemented)
            throw UpdateChannelException(QStringLiteral("not_implemented"),
                                         QStringLiteral("The host does not answer the update channel"));
        // Nothing is awaited above, so this statement is what makes the lambda a coroutine; its
        // exceptions then reach the caller through the awaited task.
        co_return;
    };
}

QCoro::Task<> WindowsAppUpdateInstaller::install(AppUpdateCheckResult result, CancelToken cancelToken,
                                                 ProgressCallback onProgress)
{
    // Both checks come before the flag is set and outside the try block, so a refused call neither
    // clears the flag of the running installation nor deletes its files.
    if (m_inProgress)
        throw std::logic_error("A Windows update is already in progress.");
    if (!result.supportsWindowsInstall())
        throw ParseException(QStringLiteral("Missing HTTPS installer or SHA-256."));
    m_inProgress = true;

    QString partPath;
    QString installerPath;
    // The exception is stored so that cleanup and the flag reset are done before it goes on to the
    // caller.
    std::exception_ptr failure;
    try {
        const QString folder = QDir(co_await m_temporaryDirectory()).filePath(kUpdateFolder);
        if (!QDir().mkpath(folder))
            throw std::runtime_error("Cannot create the update folder");
        partPath = QDir::toNativeSeparators(QDir(folder).filePath(kPartName));
        installerPath = QDir::toNativeSeparators(QDir(folder).filePath(kInstallerName));
        co_await downloadAndLaunch(result, cancelToken, onProgress, partPath, installerPath);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        removeIfPresent(partPath);
        removeIfPresent(installerPath);
    }
    m_inProgress = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> WindowsAppUpdateInstaller::downloadAndLaunch(const AppUpdateCheckResult &result,
                                                           const CancelToken &cancelToken,
                                                           const ProgressCallback &onProgress, QString partPath,
                                                           QString installerPath)
{
    // No fraction is known until the first chunk has arrived.
    onProgress({WindowsUpdatePhase::downloading, std::nullopt});
    HttpRequest request = HttpRequest::get(result.updateUri.toString());
    request.receiveTimeout = kReceiveTimeout;
    request.cancelToken = cancelToken;
    request.responseBody = ResponseBody::stream;
    co_await download(request, partPath, onProgress);
    throwIfCancelled(cancelToken, request);

    onProgress({WindowsUpdatePhase::verifying, std::nullopt});
    const QString digest = co_await runOnWorker(sha256Of, partPath);
    // The hashing is not given the token, so a cancellation made meanwhile is noticed here.
    throwIfCancelled(cancelToken, request);
    // The computed digest is lower-case hex, so the manifest's value is lowered first. A missing
    // value becomes an empty text, which no digest equals.
    if (digest != result.sha256.value_or(QString()).toLower())
        throw ParseException(QStringLiteral("Installer SHA-256 mismatch."));

    // QFile::rename does not overwrite, so an installer left by an earlier run would make it fail.
    removeIfPresent(installerPath);
    if (!QFile::rename(partPath, installerPath))
        throw std::runtime_error("Cannot move the verified installer into place");
    // The last point at which a cancellation takes effect; afterwards the host has the path.
    throwIfCancelled(cancelToken, request);

    onProgress({WindowsUpdatePhase::installing, std::nullopt});
    co_await m_launchInstaller(installerPath);
}

QCoro::Task<> WindowsAppUpdateInstaller::download(const HttpRequest &request, const QString &partPath,
                                                  const ProgressCallback &onProgress)
{
    HttpResponse response = co_await m_client->send(request);
    QFile part(partPath);
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error(part.errorString().toStdString());
    // An unknown length becomes -1, and any total below 1 is reported without a fraction, which
    // also avoids a division by zero.
    const qint64 total = response.contentLength().value_or(-1);
    qint64 received = 0;
    while (true) {
        const std::optional<QByteArray> chunk = co_await response.stream->next();
        if (!chunk)
            break;
        if (part.write(*chunk) != chunk->size())
            throw std::runtime_error(part.errorString().toStdString());
        received += chunk->size();
        // 50 of 200 bytes give 0.25. The clamp keeps the fraction at 1.0 when more arrives than
        // was announced.
        onProgress({WindowsUpdatePhase::downloading,
                    total < 1 ? std::nullopt
                              : std::optional<double>(std::clamp(static_cast<double>(received) / total, 0.0, 1.0))});
    }
    // Buffered data may fail to reach the disk only now. The file is closed on return, before the
    // worker opens it for hashing.
    if (!part.flush())
        throw std::runtime_error(part.errorString().toStdString());
}
