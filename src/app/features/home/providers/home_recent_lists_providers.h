#pragma once

// The home's list of recent live channels for the active profile, read again when the hidden live
// categories, smart grouping or the active profile change.
#include "core/models/aggregated_channel.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"

extern const Provider<AsyncValue<QList<AggregatedChannel>>> recentLiveChannelsProvider;
