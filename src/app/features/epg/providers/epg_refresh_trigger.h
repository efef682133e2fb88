#pragma once

// A counter that every guide view watches: adding 1 makes them read their programmes again (after the
// guide data of the shown channels was loaded or reloaded in the background).
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

// Integer, 0 at first ("epgRefreshTrigger").
extern const Provider<ValueHolder> epgRefreshTriggerProvider;

void bumpEpgRefreshTrigger(ProviderContainer &container);
