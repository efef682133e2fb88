#include "features/settings/presentation/sources_sync_controller.h"

#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
#include "di/service_locator.h"
#include "features/epg/data/sources/epg_sources_repository.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/playlist/data/playlist_load_error.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/sources/domain/source_failure_texts.h"
#include "features/sources/providers/source_list_providers.h"

#include <QPointer>

namespace {

const QString kCaller = QStringLiteral("settings_sync_all_sources");

SourcesSyncController::Services applicationServices()
{
    SourcesSyncController::Services services;
    services.profileId = []() -> std::optional<qint64> {
        const qint64 id = providerContainer().read(activeProfileIdIntProvider)->value().toLongLong();
        return id > 0 ? std::optional<qint64>(id) : std::nullopt;
    };
    services.sources = [](qint64 profileId) { return serviceLocator().get<PlaylistRepository>().getAllPlaylists(profileId); };
    services.syncSource = [](qint64 playlistId) {
        return serviceLocator().get<PlaylistRepository>().syncPlaylist(playlistId, kCaller, true);
    };
    services.hasGuideSources = [](qint64 profileId) -> QCoro::Task<bool> {
        co_return !(co_await serviceLocator().get<EpgSourcesRepository>().getSources(profileId, false)).isEmpty();
    };
    services.reloadGuides = [](qint64 profileId) {
        return serviceLocator().get<EpgSourcesRepository>().reloadAllEpgSources(
            profileId, EpgTelemetryTrigger::syncReconciled, EpgReloadTrigger::automatic, true);
    };
    services.contentChanged = [] {
        ProviderContainer &container = providerContainer();
        invalidateSourceDependents(container);
        bumpEpgRefreshTrigger(container);
    };
    return services;
}

} // namespace

SourcesSyncController::SourcesSyncController(QObject *parent)
    : SourcesSyncController(applicationServices(), parent)
{
}

SourcesSyncController::SourcesSyncController(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

void SourcesSyncController::syncAll()
{
    if (m_syncing)
        return;
    const std::optional<qint64> profile = m_services.profileId();
    if (!profile)
        return;
    m_running.emplace(run(*profile));
}

QCoro::Task<> SourcesSyncController::run(qint64 profileId)
{
    const QPointer<SourcesSyncController> self(this);
    const Services services = m_services;
    const AppLocalizations &l10n = AppTexts::instance().table();
    QList<Playlist> sources;
    try {
        sources = co_await services.sources(profileId);
    } catch (...) {
        if (self)
            emit notice(QStringLiteral("error"), l10n.settingsGenericError(
                SourceFailureTexts::playlistLoadErrorText(PlaylistLoadErrors::of(std::current_exception()))));
        co_return;
    }
    if (!self)
        co_return;
    if (sources.isEmpty()) {
        emit notice(QStringLiteral("info"), l10n.settingsNoSourceToSync());
        co_return;
    }
    setSyncing(true);
    emit notice(QStringLiteral("info"), l10n.settingsSyncSourcesProgress(int(sources.size())));
    std::exception_ptr failure;
    try {
        for (const Playlist &source : sources)
            co_await services.syncSource(source.id);
        co_await refreshGuides(services, profileId);
        if (self)
            services.contentChanged();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    if (failure)
        emit notice(QStringLiteral("error"), l10n.settingsGenericError(
            SourceFailureTexts::playlistLoadErrorText(PlaylistLoadErrors::of(failure))));
    else
        emit notice(QStringLiteral("success"), l10n.settingsSourcesSynced());
    setSyncing(false);
}

// A guide that cannot be reloaded does not make the sync fail: the sources themselves are stored.
QCoro::Task<> SourcesSyncController::refreshGuides(Services services, qint64 profileId)
{
    try {
        if (co_await services.hasGuideSources(profileId))
            co_await services.reloadGuides(profileId);
    } catch (...) {
        diagnostics().error(QStringLiteral("EPG"), QStringLiteral("Erreur rafraîchissement auto"), std::nullopt,
                            std::current_exception());
    }
}

void SourcesSyncController::setSyncing(bool syncing)
{
    if (m_syncing == syncing)
        return;
    m_syncing = syncing;
    emit syncingChanged();
}

QCoro::Task<> SourcesSyncController::settled()
{
    while (m_running) {
        QCoro::Task<> running = std::move(*m_running);
        m_running.reset();
        co_await std::move(running);
    }
}
