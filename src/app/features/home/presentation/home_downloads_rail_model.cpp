/*
 * Points the download list at the active profile's completed downloads and passes its changes on
 * to the rail. A profile change runs followProfile() again, which renews both the list's source
 * and the profile id a play is started with. get() and play() look a row up at the time of the
 * call, and a play then works on its own copy of the item, so a list that changes meanwhile does
 * not switch it to another download.
 */
#include "features/home/presentation/home_downloads_rail_model.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "features/downloads/data/download_manager.h"
#include "features/downloads/data/offline_playback_launcher.h"
#include "features/home/presentation/home_downloaded_card.h"
#include "features/profile/providers/profile_providers.h"
#include "shared/widgets/app_snack_bar.h"

#include <QPointer>

HomeDownloadsRailModel::HomeDownloadsRailModel(QObject *parent)
    : QObject(parent)
{
    connect(&m_completed, &DownloadListModel::countChanged, this, &HomeDownloadsRailModel::countChanged);
    // A reset can bring other downloads in the same number, which the count alone would not show;
    // the revision tells views to read their rows again.
    connect(&m_completed, &QAbstractItemModel::modelReset, this, [this] {
        ++m_revision;
        emit revisionChanged();
    });
    m_profile = std::make_unique<ProviderWatch<ValueHolder>>(providerContainer(), activeProfileIdIntProvider,
                                                             &ValueHolder::valueChanged, [this] { followProfile(); });
    // The watch must exist by now, as followProfile() reads the profile from it. This call takes
    // up the value already there, while the callback serves later changes.
    followProfile();
}

HomeDownloadsRailModel::~HomeDownloadsRailModel() = default;

void HomeDownloadsRailModel::followProfile()
{
    m_profileId = m_profile->holder() ? m_profile->holder()->value().toLongLong() : 0;
    DownloadsRepository *repository = serviceLocator().tryGet<DownloadsRepository>();
    const DownloadManager *manager = serviceLocator().tryGet<DownloadManager>();
    // A profile id of 0 stands for no profile, or for a value that is no number. The list is then
    // told to follow nothing, so it does not stay on the previous profile's downloads.
    if (!repository || !manager || m_profileId == 0) {
        m_completed.follow(nullptr);
        return;
    }
    m_completed.follow(repository->watchCompleted(m_profileId),
                       [manager](const DownloadItem &item) { return manager->existingFilePath(item).has_value(); });
}

QVariantMap HomeDownloadsRailModel::get(int row) const
{
    const std::optional<DownloadItem> item = m_completed.at(row);
    return item ? HomeDownloadedCard::of(*item).toMap() : QVariantMap();
}

void HomeDownloadsRailModel::play(int row)
{
    if (const std::optional<DownloadItem> item = m_completed.at(row))
        playItem(*item);
}

QCoro::Task<> HomeDownloadsRailModel::playItem(DownloadItem item)
{
    // The flag is raised before the first wait, so a second activation during that wait ends here.
    if (m_opening)
        co_return;
    m_opening = true;
    // The model can be destroyed while the coroutine waits. This pointer lives in the coroutine
    // and turns null then, so the members are not touched afterwards.
    const QPointer<HomeDownloadsRailModel> self(this);
    std::optional<OfflinePlaybackLauncher::Outcome> outcome;
    try {
        outcome = co_await OfflinePlaybackLauncher::play(this, item, m_profileId);
    } catch (...) {
        diagnostics().warning(QStringLiteral("UI"), QStringLiteral("[HOME] download not played"), QString(),
                              std::current_exception());
    }
    if (!self)
        co_return;
    // Lowered after a failure as well as a success, since a play that threw would otherwise block
    // the later ones. An empty outcome means that it threw and shows the error message; a missing
    // file is left to the signal's receiver.
    m_opening = false;
    if (!outcome)
        AppSnackBar::instance().error(AppTexts::instance().table().homeDownloadPlayFailed());
    else if (*outcome == OfflinePlaybackLauncher::Outcome::fileMissing)
        emit fileMissing(double(item.id), DownloadListModel::titleOf(item));
}
