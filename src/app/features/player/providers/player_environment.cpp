/*
 * Gathers the services a player screen works with, either from the process-wide locator or from a
 * set given by a test. current() looks for the test's set first and otherwise reads the locator
 * anew at each call, so a service registered later shows up in the next set, not in one already
 * handed out. The set only borrows its pointers and deletes none of them.
 */
#include "features/player/providers/player_environment.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "features/catalog_v2/domain/catalog_v2_playback_services.h"
#include "features/epg/data/store/epg_repository.h"
#include "features/player/data/catchup/xtream_replay_repository.h"
#include "features/player/data/playback_stream_cache_repository.h"
#include "features/player/data/player_http_clients.h"
#include "features/player/data/player_progress_stores.h"
#include "features/player/data/replay_progress_repository.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/playlist/data/xtream/xtream_parser.h"

namespace {

template<typename T>
T *registered(ServiceLocator &locator)
{
    // The check comes first so that get() is asked only for types that are registered.
    return locator.isRegistered<T>() ? &locator.get<T>() : nullptr;
}

std::optional<PlayerServices> &testingServices()
{
    // Built on first use, so it does not depend on the order in which the globals of other files
    // are initialised.
    static std::optional<PlayerServices> services;
    return services;
}

} // namespace

qint64 PlayerEnvironment::activeProfileIdInt() const
{
    bool ok = false;
    // Text that is not a number, such as "default", clears `ok` and gives 0; "42" gives 42.
    const qint64 id = activeProfileId().toLongLong(&ok);
    return ok ? id : 0;
}

PlayerServices PlayerServices::fromServiceLocator()
{
    ServiceLocator &locator = serviceLocator();
    PlayerServices services;
    services.environment = registered<PlayerEnvironment>(locator);
    services.db = registered<AppDatabase>(locator);
    services.preferences = registered<PreferencesStore>(locator);
    services.clock = &Clock::system();
    services.playlists = registered<PlaylistRepository>(locator);
    services.guide = registered<EpgRepository>(locator);
    services.xtreamReplay = registered<XtreamReplayRepository>(locator);
    services.replayProgress = registered<ReplayProgressRepository>(locator);
    services.streamCache = registered<PlaybackStreamCacheRepository>(locator);
    services.xtream = registered<XtreamParser>(locator);
    services.catalog = registered<CatalogV2PlaybackServices>(locator);
    services.history = registered<PlayerHistoryStore>(locator);
    services.episodes = registered<PlayerEpisodeProgressStore>(locator);
    services.favorites = registered<PlayerFavoritesStore>(locator);
    services.downloads = registered<PlayerDownloadLookup>(locator);
    services.providers = &providerContainer();
    services.redirectInspector = &PlayerHttpClients::redirectInspector();
    services.probe = &PlayerHttpClients::probe();
    return services;
}

PlayerServices PlayerServices::current()
{
    // The test's set is copied out, so a later override does not change the copy a caller holds.
    return testingServices() ? *testingServices() : fromServiceLocator();
}

void PlayerServices::overrideForTesting(std::optional<PlayerServices> services)
{
    // Passing nullopt ends the override, and current() reads the locator again.
    testingServices() = std::move(services);
}
