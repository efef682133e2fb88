/*
 * Both actions turn the id into an integer and start a coroutine that looks the row up before
 * acting; it ends silently when a service or the row is lacking. The object may be destroyed
 * during a wait, so a QPointer is tested before `this` is used again.
 */
#include "features/downloads/presentation/missing_download_actions.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "features/downloads/presentation/snack_bar_trigger_view.h"
#include "features/downloads/providers/download_services.h"
#include "shared/widgets/app_snack_bar.h"

#include <QPointer>

MissingDownloadActions::MissingDownloadActions(QObject *parent)
    : QObject(parent)
{
    // The callback only announces a change; canDownloadAgain() asks for the offline state afresh
    // when it is read.
    m_offline = std::make_unique<ProviderWatch<OfflineModeController>>(
        providerContainer(), offlineModeControllerProvider, &OfflineModeController::stateChanged,
        [this] { emit canDownloadAgainChanged(); });
}

MissingDownloadActions::~MissingDownloadActions() = default;

bool MissingDownloadActions::canDownloadAgain() const
{
    return !offlineModeActive();
}

void MissingDownloadActions::downloadAgain(double downloadId)
{
    downloadAgainNow(qint64(downloadId));
}

void MissingDownloadActions::remove(double downloadId)
{
    removeNow(qint64(downloadId));
}

QCoro::Task<> MissingDownloadActions::downloadAgainNow(qint64 downloadId)
{
    const QPointer<MissingDownloadActions> self(this);
    DownloadsRepository *repository = serviceLocator().tryGet<DownloadsRepository>();
    const std::unique_ptr<DownloadTrigger> trigger = appDownloadTrigger();
    if (!repository || !trigger)
        co_return;
    const std::optional<DownloadItem> item = co_await repository->findById(downloadId);
    // The view below is built on `this`, so the requesting object must have survived the lookup.
    if (!self || !item)
        co_return;
    ResubmissionView view(this);
    co_await trigger->downloadMissingFileAgain(view, *item);
}

QCoro::Task<> MissingDownloadActions::removeNow(qint64 downloadId)
{
    const QPointer<MissingDownloadActions> self(this);
    DownloadsRepository *repository = serviceLocator().tryGet<DownloadsRepository>();
    DownloadManager *manager = serviceLocator().tryGet<DownloadManager>();
    if (!repository || !manager)
        co_return;
    const std::optional<DownloadItem> item = co_await repository->findById(downloadId);
    // Only the row is tested here: a removal already asked for is carried out even if its asker
    // has gone.
    if (!item)
        co_return;
    co_await manager->deleteCompleted(*item);
    // From here on only the report is left, and it is dropped with the object.
    if (!self)
        co_return;
    AppSnackBar::instance().success(AppTexts::instance().table().downloadsDeleted());
    emit removed(double(downloadId));
}
