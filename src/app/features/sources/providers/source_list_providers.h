#pragma once

// The state holders of the sources feature: the active profile's source list, and the refresh of every
// content view after a source changed.
#include "core/providers/provider.h"
#include "features/sources/providers/active_playlist_notifier.h"
#include "features/sources/providers/source_list_state.h"

extern const Provider<SourceListState> playlistsProvider;
extern const Provider<ActivePlaylistNotifier> activePlaylistIdProvider;

// Every view of the catalogue reloads after a source was refreshed, edited or deleted.
void invalidateSourceDependents(ProviderContainer &container);
