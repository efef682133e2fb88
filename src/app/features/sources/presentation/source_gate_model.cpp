#include "features/sources/presentation/source_gate_model.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "core/sync/sync_manager.h"
#include "core/utils/text_spaces.h"
#include "di/service_locator.h"
#include "features/playlist/data/background_task.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/providers/source_list_providers.h"

#include <QPointer>

namespace {

// None where the container has no sync manager (tests that build part of it).
SyncManager *syncManager()
{
    ServiceLocator &locator = serviceLocator();
    return locator.isRegistered<SyncManager>() ? &locator.get<SyncManager>() : nullptr;
}

} // namespace

SourceGateModel::SourceGateModel(QObject *parent)
    : QObject(parent)
{
    m_sources = std::make_unique<ProviderWatch<SourceListState>>(providerContainer(), playlistsProvider, &SourceListState::changed,
                                                                 [this] { update(); });
    m_profile = std::make_unique<ProviderWatch<ActiveProfileNotifier>>(providerContainer(), activeProfileNotifierProvider,
                                                                       &ActiveProfileNotifier::stateChanged, [this] { update(); });
    if (SyncManager *sync = syncManager())
        m_importErrorConnection = connect(sync, &SyncManager::lastImportErrorChanged, this, [this] { update(); });
    update();
}

SourceGateModel::~SourceGateModel() = default;

QString SourceGateModel::importName() const
{
    const SyncManager *sync = syncManager();
    return sync && sync->lastImportError() ? sync->lastImportError()->name : QString();
}

QString SourceGateModel::importMessage() const
{
    const SyncManager *sync = syncManager();
    return sync && sync->lastImportError() ? sync->lastImportError()->message : QString();
}

QString SourceGateModel::importAddress() const
{
    const SyncManager *sync = syncManager();
    return sync && sync->lastImportError() ? TextSpaces::trimmed(sync->lastImportError()->url) : QString();
}

QString SourceGateModel::formatLoadError(const QString &error)
{
    QString text = TextSpaces::trimmed(error);
    if (text.isEmpty())
        return AppTexts::instance().table().sourceGateLoadFailed();
    for (const QLatin1String word : {QLatin1String("Exception:"), QLatin1String("Bad state:")}) {
        const qsizetype at = text.indexOf(word);
        if (at >= 0)
            text.remove(at, word.size());
    }
    return TextSpaces::trimmed(text);
}

void SourceGateModel::retry()
{
    providerContainer().invalidate(playlistsProvider);
}

void SourceGateModel::retryEmptySync()
{
    if (SyncManager *sync = syncManager())
        sync->clearLastImportError();
    m_emptySyncProfileId.reset();
    m_recoveringProfileId.reset();
    providerContainer().invalidate(playlistsProvider);
    update();
}

void SourceGateModel::importRemoteSource()
{
    m_emptySyncProfileId.reset();
    update();
}

QString SourceGateModel::emptyDecision(qint64 profileId)
{
    if (m_emptySyncProfileId != profileId && m_recoveringProfileId != profileId) {
        m_emptySyncProfileId = profileId;
        m_recoveringProfileId = profileId;
        diagnostics().debug(QStringLiteral("SourceGate"), QStringLiteral("[SourceGate] No local playlists for profile %1. Triggering profile switch sync "
                                                                         "before onboarding.")
                                                              .arg(profileId));
        recoverEmptyPlaylists(profileId);
    }
    if (m_recoveringProfileId == profileId)
        return QStringLiteral("syncing");
    const SyncManager *sync = syncManager();
    return sync && sync->lastImportError() ? QStringLiteral("importError") : QStringLiteral("onboarding");
}

QCoro::Task<> SourceGateModel::recoverEmptyPlaylists(qint64 profileId)
{
    const QPointer<SourceGateModel> self(this);
    if (SyncManager *sync = syncManager()) {
        try {
            co_await sync->syncOnProfileSwitch(profileId);
        } catch (...) {
            diagnostics().warning(QStringLiteral("SourceGate"), QStringLiteral("[SourceGate] Empty playlist recovery failed for profile %1: %2")
                                                                    .arg(profileId)
                                                                    .arg(redactedErrorText(std::current_exception())));
        }
    }
    if (!self)
        co_return;
    const std::optional<Profile> &active = m_profile->holder()->valueOrNull();
    if (!active || active->id != profileId)
        co_return;
    m_recoveringProfileId.reset();
    providerContainer().invalidate(playlistsProvider);
    update();
}

void SourceGateModel::update()
{
    const SourceListState &sources = *m_sources->holder();
    QString decision;
    const ActiveProfileNotifier &profile = *m_profile->holder();
    const bool noProfile = !profile.isLoading() && !profile.valueOrNull();
    switch (noProfile ? SourceListState::Status::data : sources.status()) {
    case SourceListState::Status::loading:
        // A list already shown stays while it reloads.
        decision = m_decision == QLatin1String("child") ? m_decision : QStringLiteral("syncing");
        break;
    case SourceListState::Status::error:
        decision = QStringLiteral("error");
        m_errorMessage = formatLoadError(sources.errorText());
        break;
    case SourceListState::Status::data:
        decision = noProfile || !sources.playlists().isEmpty() ? QStringLiteral("child") : emptyDecision(sources.profileId());
        break;
    }
    if (decision == m_decision && decision != QLatin1String("error") && decision != QLatin1String("importError"))
        return;
    m_decision = decision;
    emit decisionChanged();
}
