#pragma once

// What the source gate needs of the rest of the application besides the state holders it watches: the
// backend's readiness endpoints, the local movies and series, the profile refresh, the catalogue reload,
// the source health check and the offline escape. Tests hand in their own.
#include "core/models/playlist.h"
#include "features/playlist/data/playlist_source_health_result.h"
#include "features/sources/data/provider_ingest_readiness_repository.h"

#include <QCoro/QCoroTask>

#include <memory>

class Clock;

class SourceGateServices {
public:
    virtual ~SourceGateServices() = default;

    // Built anew on each use; `withStore` gives it the preference store of the last answers.
    virtual std::unique_ptr<ProviderIngestReadinessRepository> readinessRepository(bool withStore) = 0;
    // The local database holds at least one movie or one series of the profile.
    virtual QCoro::Task<bool> hasLocalVod(qint64 profileId) = 0;
    virtual QCoro::Task<> refreshActiveProfile() = 0;
    // Every catalogue view reloads and the current search runs again.
    virtual void invalidateCatalogue() = 0;
    // Never fails: a failure is a result that is not healthy.
    virtual QCoro::Task<PlaylistSourceHealthResult> checkSourceHealth(Playlist playlist) = 0;
    // Whether there is an offline mode to escape to: not while the application already runs offline.
    virtual bool offlineModeAvailable() const = 0;
    // Leaves the online screens for the offline home.
    virtual void forceOffline() = 0;
    virtual Clock &clock() = 0;
};

// The application's services, from the service locator and the provider container.
class ApplicationSourceGateServices final : public SourceGateServices {
public:
    std::unique_ptr<ProviderIngestReadinessRepository> readinessRepository(bool withStore) override;
    QCoro::Task<bool> hasLocalVod(qint64 profileId) override;
    QCoro::Task<> refreshActiveProfile() override;
    void invalidateCatalogue() override;
    QCoro::Task<PlaylistSourceHealthResult> checkSourceHealth(Playlist playlist) override;
    bool offlineModeAvailable() const override;
    void forceOffline() override;
    Clock &clock() override;
};
