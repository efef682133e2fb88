#pragma once

// The counters that tell the guide views a time offset or a reminder changed: adding 1 makes their
// readers load again. An offset change also moves the general guide counter, which reloads the windows
// and empties the now/next cache.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"

// Integers, 0 at first.
extern const Provider<ValueHolder> epgOffsetsRefreshTriggerProvider;
extern const Provider<ValueHolder> epgRemindersRefreshTriggerProvider;

void bumpEpgOffsetsRefreshTrigger(ProviderContainer &container);
void bumpEpgRemindersRefreshTrigger(ProviderContainer &container);
