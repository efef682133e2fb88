/*
 * Builds the source list and the active source holder from the service locator's objects, keeps
 * both for the whole process, and offers one call that refreshes what depends on the sources.
 */
#include "features/sources/providers/source_list_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "core/storage/preferences_store.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/search/providers/search_notifier.h"
#include "features/search/providers/search_providers.h"
#include "features/sources/data/playlist_orders_repository.h"

const Provider<SourceListState> playlistsProvider(
    [](ProviderRef &ref) {
        return std::make_unique<SourceListState>(ref.container(), serviceLocator().get<PlaylistRepository>(),
                                                 serviceLocator().get<PlaylistOrdersRepository>());
    },
    ProviderLifetime::keepForProcess);

const Provider<ActivePlaylistNotifier> activePlaylistIdProvider(
    [](ProviderRef &) { return std::make_unique<ActivePlaylistNotifier>(serviceLocator().get<PreferencesStore>()); },
    ProviderLifetime::keepForProcess);

void invalidateSourceDependents(ProviderContainer &container)
{
    container.invalidate(playlistsProvider);
    // Search is not invalidated like the list: its holder is asked to run the present query again,
    // which must come after the source change is stored.
    container.read(searchStateProvider)->refreshCurrentQuery();
}
