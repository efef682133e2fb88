#pragma once

// Every key under which the catalogue views may hold a watched item of the active profile (row ids,
// addresses, TMDB, source and guide ids), per item type or for all types. Read again on a profile
// switch or an invalidation; kept a minute after the last view left.
#include "core/providers/async_value.h"
#include "core/providers/provider.h"

#include <QSet>

#include <chrono>

inline constexpr std::chrono::seconds kWatchedValuesKeptFor{60};

using WatchedIdSet = AsyncValue<QSet<QString>>;

extern const Provider<WatchedIdSet> watchedMovieIdsProvider;
extern const Provider<WatchedIdSet> watchedSeriesIdsProvider;
extern const Provider<WatchedIdSet> watchedChannelIdsProvider;
extern const Provider<WatchedIdSet> watchedItemsIdsProvider;
