#pragma once

// What the start-up bootstrap asks of the rest of the application: the local catalogue and its
// sources, the account sync, the home's warm-up and the state holders it refreshes. The running
// application passes the real services; tests pass their own.
#include "core/concurrency/shared_task.h"
#include "core/models/playlist.h"
#include "core/startup/startup_readiness_report.h"
#include "core/sync/sync_state.h"
#include "features/home/domain/home_startup_readiness.h"
#include "features/playlist/data/import/startup_materialization_plan.h"
#include "features/playlist/data/import/startup_materialization_run.h"
#include "features/playlist/data/playlist_source_health_result.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class Clock;
class PreferencesStore;

class StartupBootstrapServices {
public:
    virtual ~StartupBootstrapServices() = default;

    virtual Clock &clock() = 0;
    virtual PreferencesStore &preferences() = 0;
    // The sign-in left an access token.
    virtual bool hasAccessToken() const = 0;

    // The local catalogue.
    virtual QCoro::Task<bool> hasLocalContentForProfile(qint64 profileId) = 0;
    // Whether movies and series come from the server catalogue; false on any doubt.
    virtual QCoro::Task<bool> serverCatalogueChoice() = 0;
    virtual QCoro::Task<StartupReadinessReport> assessStartupReadiness(qint64 profileId, bool serverCatalogue) = 0;
    virtual QCoro::Task<StartupMaterializationPlan> buildMaterializationPlan(qint64 profileId, bool serverCatalogue) = 0;
    virtual QCoro::Task<> materialize(const StartupMaterializationEvent &onEvent, const StartupMaterializationPlan &plan) = 0;
    virtual QCoro::Task<QList<Playlist>> playlists(qint64 profileId) = 0;
    virtual QCoro::Task<PlaylistSourceHealthResult> checkSourceHealth(const Playlist &playlist) = 0;
    // The sentence the source screens show for an unhealthy source, in the user's language.
    virtual QString sourceFailureText(const PlaylistSourceHealthResult &result) const = 0;

    // The account sync.
    // Completes once the sign-in sync has passed its sources step.
    virtual SharedTask<bool> syncOnLoginForStartup() = 0;
    // The whole sign-in sync in progress (its has-changes flag), if any.
    virtual std::optional<SharedTask<bool>> runningLoginSync() const = 0;
    virtual SyncState syncState() const = 0;
    virtual void startPeriodicSync() = 0;
    virtual QCoro::Task<bool> syncOnLogin() = 0;

    // The home and its state holders.
    virtual QCoro::Task<> primeHomeFilters() = 0;
    // How many expired resolved-stream entries were removed.
    virtual QCoro::Task<int> purgeExpiredPlaybackStreamCache() = 0;
    // How many live channel names changed.
    virtual QCoro::Task<int> restoreLiveChannelNames() = 0;
    virtual QCoro::Task<> primePopularCaches() = 0;
    // What the home's first screen found; the empty readiness without an active profile.
    virtual QCoro::Task<HomeStartupReadiness> awaitHomeStartupReadiness() = 0;
    virtual void invalidatePlaylists() = 0;
    virtual void invalidateStartupContent() = 0;
    // The main layout shows live TV.
    virtual bool liveTvOnScreen() const = 0;
    virtual QCoro::Task<> startBackgroundContentLoader(std::optional<qint64> profileId, bool serverCatalogue) = 0;
    // Called after the background popularity scans ended, and once a popular list that a failed page
    // left short came back whole; an empty callback removes it.
    virtual void setPopularScansCallback(std::function<void()> callback) = 0;
    virtual void refreshHomeRails() = 0;
};
