#pragma once

// The state of the movies tab that outlives a view: its category list, the selected category (a
// category, "My list", "Watched" or none for all films), the sort, the search text, the paged films
// and whether watched films leave the grid. QML reaches each holder by the name given beside it
// (`registerMoviesProviders`):
//     ProviderHandle { id: group; provider: "selectedMoviesGroup" }   group.holder.value = "Action"
//     ProviderHandle { id: movies; provider: "movies" }               movies.holder.loadMore()
#include "core/providers/provider.h"
#include "core/providers/value_holder.h"
#include "features/media_tab/media_tab_groups.h"
#include "features/movies/providers/movies_notifier.h"

#include <optional>

struct MediaTabKind;

inline const QString kHideWatchedItemsPreference = QStringLiteral("hide_watched_items");

// The film categories of the active profile ("moviesGroups"), as MediaTabGroups lists them.
extern const Provider<MediaTabGroups> moviesGroupsProvider;
// Text or null: a category, kMoviesFavoritesGroup, kMoviesWatchedGroup or none ("selectedMoviesGroup"); none again
// when another profile is entered.
extern const Provider<ValueHolder> selectedMoviesGroupProvider;
// Integer: a ChannelSortOption, `original` at first ("moviesSort").
extern const Provider<ValueHolder> moviesSortProvider;
// Text, "" at first ("moviesSearchQuery"); "" again when another profile is entered.
extern const Provider<ValueHolder> moviesSearchQueryProvider;
// Boolean, from the "hide_watched_items" preference ("hideWatchedItems"); written back on a change.
extern const Provider<ValueHolder> hideWatchedItemsProvider;
// The paged films ("movies").
extern const Provider<MoviesNotifier> moviesProvider;

const MediaTabKind &moviesTabKind();
std::optional<QString> selectedMoviesGroup(ProviderContainer &container);

// Makes the holders above reachable from QML by their names.
void registerMoviesProviders();
