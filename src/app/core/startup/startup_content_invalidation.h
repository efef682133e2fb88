#pragma once

// Makes every catalogue-dependent view reload after the local catalogue changed (start-up sync, a
// restore of channel names, a profile or source change).
#include "core/providers/provider_container.h"

#include <vector>

// The state holders rebuilt after the catalogue changed, in their fixed order: live TV channels,
// merged categories, groups and hidden channels; movies and their groups; series and their groups;
// channels and filtered channels; the home rails (featured, recent channels, live and on-demand,
// popular movies and series); favourites in all their forms; continue watching (also on the home);
// watched ids and items. Each feature's holders are entered here, in that place, as they are built.
const std::vector<const ProviderBase *> &startupContentProviders();

// Invalidates the given holders one after the other.
void invalidateProviders(ProviderContainer &container, const std::vector<const ProviderBase *> &providers);

// Used alike from state holders and from views.
void invalidateStartupContentProviders(ProviderContainer &container);
