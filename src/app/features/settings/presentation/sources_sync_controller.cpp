/*
 * Syncs the sources of a profile one after the other, then reloads its guides and sums up the
 * result in one notice. syncAll() is the entry and refuses a second run through m_syncing; run()
 * does the work as a coroutine and calls refreshGuides() after the last source. A source that
 * fails does not stop the others. The syncing itself goes on if the controller is destroyed
 * meanwhile: only the notices and the flag need it.
 */
#include "features/settings/presentation/sources_sync_controller.h"

#include "core/di/service_locator.h"
#include "core/l10n/app_texts.h"
#include "core/providers/provider_container.h"
#include "core/services/diagnostics_service.h"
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
        // An id of 0 or less counts as no profile, and syncAll() then returns without a notice.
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
    // Set before the first await, so a second press finds the run going on.
    setSyncing(true);
    // Kept in a member so that settled() can await it; emplace() replaces the task of an earlier
    // run.
    m_running.emplace(run(*profile));
}

QCoro::Task<> SourcesSyncController::run(qint64 profileId)
{
    // The coroutine can outlast the controller, so it works from its own copy of the services, and
    // self is tested before signals and flag changes.
    const QPointer<SourcesSyncController> self(this);
    const Services services = m_services;
    const AppLocalizations &l10n = AppTexts::instance().table();
    const auto failureText = [](std::exception_ptr failure) {
        return SourceFailureTexts::playlistLoadErrorText(PlaylistLoadErrors::of(failure), SourceLoadRoad::refresh);
    };
    QList<Playlist> sources;
    try {
        sources = co_await services.sources(profileId);
    } catch (...) {
        if (self) {
            emit notice(QStringLiteral("error"), l10n.settingsGenericError(failureText(std::current_exception())));
            setSyncing(false);
        }
        // Leaving here, or at the empty list below, skips contentChanged(): no source has been
        // synced yet, so there is nothing new to show.
        co_return;
    }
    if (sources.isEmpty()) {
        if (self) {
            emit notice(QStringLiteral("info"), l10n.settingsNoSourceToSync());
            setSyncing(false);
        }
        co_return;
    }
    if (self)
        emit notice(QStringLiteral("info"), l10n.settingsSyncSourcesProgress(int(sources.size())));
    QStringList failedNames;
    QString firstFailure;
    // One at a time: the next sync starts only when the one before has ended or thrown.
    for (const Playlist &source : sources) {
        try {
            co_await services.syncSource(source.id);
        } catch (...) {
            // Caught inside the loop, so a failure is noted and the next source still gets its
            // turn.
            failedNames.append(source.name);
            // Only the first reason is kept, because a reason is shown just when a single source
            // failed, and then the first is the only one. With several failures the notice lists
            // names alone.
            if (firstFailure.isEmpty())
                firstFailure = failureText(std::current_exception());
        }
    }
    // The guides are reloaded even if some or all sources failed. The result reaches the notice
    // only when no source did.
    const bool guidesReloaded = co_await refreshGuides(services, profileId);
    // What was stored shows in Live TV, Movies and Series even when the page has gone meanwhile.
    services.contentChanged();
    if (!self)
        co_return;
    // Of three sources, one failure gives its name and reason, two give both names joined by a
    // comma, and none leaves the guide result to choose between the warning and the success. A
    // source failure therefore hides a guide failure, which is still in the log.
    if (failedNames.size() == 1)
        emit notice(QStringLiteral("error"), l10n.settingsSourceSyncFailedNamed(failedNames.front(), firstFailure));
    else if (!failedNames.isEmpty())
        emit notice(QStringLiteral("error"), l10n.settingsSourcesSyncFailedSeveral(failedNames.join(QStringLiteral(", "))));
    else if (!guidesReloaded)
        emit notice(QStringLiteral("warning"), l10n.settingsSourcesSyncedGuideFailed());
    else
        emit notice(QStringLiteral("success"), l10n.settingsSourcesSynced());
    // Cleared after the notice, so a syncAll() called from a notice handler still finds the flag
    // set and is refused.
    setSyncing(false);
}

// True means only that nothing threw, so a profile without guide sources counts as a success. A
// failure is logged here and reaches the caller as a plain false, without its reason.
QCoro::Task<bool> SourcesSyncController::refreshGuides(Services services, qint64 profileId)
{
    try {
        if (co_await services.hasGuideSources(profileId))
            co_await services.reloadGuides(profileId);
    } catch (...) {
        diagnostics().error(QStringLiteral("EPG"), QStringLiteral("Erreur rafraîchissement auto"), std::nullopt,
                            std::current_exception());
        co_return false;
    }
    co_return true;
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
    // Each pass empties m_running before it waits, so a run started in the meantime is found by
    // the next test and awaited too.
    while (m_running) {
        QCoro::Task<> running = std::move(*m_running);
        m_running.reset();
        co_await std::move(running);
    }
}
