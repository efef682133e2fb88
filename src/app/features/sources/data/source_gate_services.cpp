#include "features/sources/data/source_gate_services.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/startup/startup_content_invalidation.h"
#include "core/storage/preferences_store.h"
#include "features/auth/data/auth_repository.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"
#include "features/search/providers/search_notifier.h"
#include "features/search/providers/search_providers.h"

std::unique_ptr<ProviderIngestReadinessRepository> ApplicationSourceGateServices::readinessRepository(bool withStore)
{
    ServiceLocator &locator = serviceLocator();
    return std::make_unique<ProviderIngestReadinessRepository>(locator.get<HttpClient>(), locator.get<AuthRepository>(),
                                                               withStore ? &locator.get<PreferencesStore>() : nullptr);
}

QCoro::Task<bool> ApplicationSourceGateServices::hasLocalVod(qint64 profileId)
{
    PlaylistRepository &playlists = serviceLocator().get<PlaylistRepository>();
    QCoro::Task<bool> movies = playlists.hasAnyMovies(profileId);
    QCoro::Task<bool> series = playlists.hasAnySeries(profileId);
    const bool anyMovie = co_await std::move(movies);
    const bool anySeries = co_await std::move(series);
    co_return anyMovie || anySeries;
}

QCoro::Task<> ApplicationSourceGateServices::refreshActiveProfile()
{
    co_await providerContainer().read(activeProfileNotifierProvider)->refresh();
}

void ApplicationSourceGateServices::invalidateCatalogue()
{
    ProviderContainer &container = providerContainer();
    invalidateStartupContentProviders(container);
    container.read(searchStateProvider)->refreshCurrentQuery();
}

QCoro::Task<PlaylistSourceHealthResult> ApplicationSourceGateServices::checkSourceHealth(Playlist playlist)
{
    co_return co_await serviceLocator().get<PlaylistRepository>().checkPlaylistSourceHealth(playlist);
}

bool ApplicationSourceGateServices::offlineModeAvailable() const
{
    return !providerContainer().read(offlineModeControllerProvider)->isOffline();
}

void ApplicationSourceGateServices::forceOffline()
{
    providerContainer().read(offlineModeControllerProvider)->forceOffline(OfflineBypassSource::healthCheck);
}

Clock &ApplicationSourceGateServices::clock()
{
    return providerContainer().clock();
}
