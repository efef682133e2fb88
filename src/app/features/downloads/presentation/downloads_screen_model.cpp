/*
 * Fills two lists from the active profile's downloads and turns a tile's action into work for the
 * manager, the trigger or the player. followProfile() runs at construction and when the profile
 * changes, and gives both lists a new source. A tile passes just an id: find() looks it up among
 * the listed rows, and the action works on a copy, which a refresh of the lists during a wait
 * cannot change. An id that is not listed does nothing.
 */
#include "features/downloads/presentation/downloads_screen_model.h"

#include "core/di/service_locator.h"
#include "core/errors/error_handler.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/data/offline_playback_launcher.h"
#include "features/downloads/presentation/snack_bar_trigger_view.h"
#include "features/downloads/providers/download_services.h"
#include "features/profile/providers/profile_providers.h"

#include <QPointer>

DownloadsScreenModel::DownloadsScreenModel(QObject *parent)
    : QObject(parent)
{
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(providerContainer(), activeProfileIdIntProvider,
                                                             &ValueHolder::valueChanged, [this] { followProfile(); });
    // Comes after m_profile is set, because followProfile() reads the id through it.
    followProfile();
}

DownloadsScreenModel::~DownloadsScreenModel() = default;

void DownloadsScreenModel::followProfile()
{
    // Zero stands for no profile, also while there is no holder.
    m_profileId = m_profile->holder() ? m_profile->holder()->value().toLongLong() : 0;
    DownloadsRepository *repository = serviceLocator().tryGet<DownloadsRepository>();
    if (!repository || m_profileId == 0) {
        // Following nothing empties both lists, so rows of the former profile do not remain.
        for (DownloadListModel *list : {&m_inProgress, &m_completed})
            list->follow(nullptr);
        return;
    }
    m_inProgress.follow(repository->watchActive(m_profileId));
    const DownloadManager *manager = serviceLocator().tryGet<DownloadManager>();
    // The predicate keeps the raw manager pointer while the list follows this watch, so the
    // manager must live that long. Without a manager no row is marked missing.
    m_completed.follow(repository->watchCompleted(m_profileId), {}, [manager](const DownloadItem &item) {
        return manager && !manager->existingFilePath(item);
    });
}

// QML numbers are doubles, which hold whole ids exactly up to 2^53; the cast brings 42.0 back to
// 42.
std::optional<DownloadItem> DownloadsScreenModel::find(double downloadId) const
{
    for (const DownloadListModel *list : {&m_inProgress, &m_completed}) {
        for (const DownloadItem &item : list->items()) {
            if (item.id == qint64(downloadId))
                return item;
        }
    }
    return std::nullopt;
}

// Taking `action` by value keeps the lambda and its captured item in this coroutine's frame until
// the manager is done; a reference would dangle once the caller returned.
QCoro::Task<> DownloadsScreenModel::run(std::function<QCoro::Task<>(DownloadManager &)> action)
{
    if (DownloadManager *manager = serviceLocator().tryGet<DownloadManager>())
        co_await action(*manager);
}

void DownloadsScreenModel::pause(double downloadId)
{
    if (const std::optional<DownloadItem> item = find(downloadId))
        run([item = *item](DownloadManager &manager) -> QCoro::Task<> { co_await manager.pause(item); });
}

void DownloadsScreenModel::resume(double downloadId)
{
    if (const std::optional<DownloadItem> item = find(downloadId))
        run([item = *item](DownloadManager &manager) -> QCoro::Task<> { co_await manager.resume(item); });
}

void DownloadsScreenModel::cancel(double downloadId)
{
    if (const std::optional<DownloadItem> item = find(downloadId))
        run([item = *item](DownloadManager &manager) -> QCoro::Task<> { co_await manager.cancel(item); });
}

void DownloadsScreenModel::remove(double downloadId)
{
    const std::optional<DownloadItem> item = find(downloadId);
    if (!item)
        return;
    const QPointer<DownloadsScreenModel> self(this);
    run([item = *item, self](DownloadManager &manager) -> QCoro::Task<> {
        // The deletion goes on if the screen closes meanwhile; only the message after it needs the
        // model.
        co_await manager.deleteCompleted(item);
        if (self)
            emit self->message(AppTexts::instance().table().downloadsDeleted(), false);
    });
}

void DownloadsScreenModel::retry(double downloadId)
{
    if (const std::optional<DownloadItem> item = find(downloadId))
        retryItem(*item);
}

QCoro::Task<> DownloadsScreenModel::retryItem(DownloadItem item)
{
    const std::unique_ptr<DownloadTrigger> trigger = appDownloadTrigger();
    if (!trigger)
        co_return;
    // Trigger and view both live in this frame during the retry, and the view counts as unmounted
    // once the model is destroyed.
    ResubmissionView view(this);
    co_await trigger->retryFailedDownload(view, std::move(item));
}

void DownloadsScreenModel::playOffline(double downloadId)
{
    if (const std::optional<DownloadItem> item = find(downloadId))
        playItem(*item);
}

QCoro::Task<> DownloadsScreenModel::playItem(DownloadItem item)
{
    const QPointer<DownloadsScreenModel> self(this);
    // Stays empty when play() throws, which tells a failure apart from the outcomes play()
    // returns.
    std::optional<OfflinePlaybackLauncher::Outcome> outcome;
    try {
        outcome = co_await OfflinePlaybackLauncher::play(this, item, m_profileId);
    } catch (...) {
        ErrorHandler::log(std::current_exception(), QStringLiteral("Downloads playback"));
    }
    // The player may outlast the screen, so this test precedes the emits; the handler above
    // touches no member.
    if (!self)
        co_return;
    // An exception gives the error message, a missing file its own signal with id and title, and
    // other outcomes stay quiet.
    if (!outcome)
        emit message(AppTexts::instance().table().homeDownloadPlayFailed(), true);
    else if (*outcome == OfflinePlaybackLauncher::Outcome::fileMissing)
        emit fileMissing(double(item.id), DownloadListModel::titleOf(item));
}

