#pragma once

// The state of the series tab that outlives a view: its category list, the selected category (a
// category, "My list", "Watched" or none for all series), the sort, the search text and the paged
// series. QML reaches each holder by the name given beside it (`registerSeriesTabProviders`):
//     ProviderHandle { id: group; provider: "selectedSeriesGroup" }   group.holder.value = "Drama"
//     ProviderHandle { id: series; provider: "series" }               series.holder.loadMore()
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "features/media_tab/media_tab_groups.h"
#include "features/series/providers/series_notifier.h"

#include <optional>

struct MediaTabKind;

// The series categories of the active profile ("seriesGroups"), as MediaTabGroups lists them.
extern const Provider<MediaTabGroups> seriesGroupsProvider;
// Text or null: a category, the "My list" or "Watched" entry, or none ("selectedSeriesGroup"); none again when
// another profile is entered.
extern const Provider<ValueHolder> selectedSeriesGroupProvider;
// Integer: a ChannelSortOption, `original` at first ("seriesSort").
extern const Provider<ValueHolder> seriesSortProvider;
// Text, "" at first ("seriesSearchQuery"); "" again when another profile is entered.
extern const Provider<ValueHolder> seriesSearchQueryProvider;
// The paged series ("series").
extern const Provider<SeriesNotifier> seriesProvider;

const MediaTabKind &seriesTabKind();
std::optional<QString> selectedSeriesGroup(ProviderContainer &container);

// Makes the holders above reachable from QML by their names.
void registerSeriesTabProviders();
