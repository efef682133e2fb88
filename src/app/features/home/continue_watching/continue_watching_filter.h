#pragma once

// The filters of the continue-watching screen, and the chosen one, which stays while the process runs
// so that the screen opens again on it. Live channels are never listed.
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "features/home/domain/continue_watching/history_item.h"

enum class ContinueWatchingFilter { all, movies, series };

// The entries kept by the filter, in their order.
QList<HistoryItem> applyContinueWatchingFilter(const QList<HistoryItem> &entries, ContinueWatchingFilter filter);

// Holds the filter as an int; starts at `all`.
extern const Provider<ValueHolder> continueWatchingFilterProvider;
