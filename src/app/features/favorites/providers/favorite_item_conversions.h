#pragma once

// How movie and series favourites join the lists of channel rows: a movie through its MovieItem, a
// series as a row of type "SERIES" with duration -2, no stream and the virtual series group.
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "domain/movies/movie_item.h"

namespace FavoriteItemConversions {

inline constexpr auto kVirtualSeriesGroup = "__favorite_virtual_series__";
inline constexpr qint64 kSeriesRowDuration = -2;

MovieItem favoriteMovieToItem(const Movie &movie);
Channel favoriteSeriesToChannel(const SeriesData &series);
// Channels, movies and series together, newest first; an item without a time goes last.
QList<Channel> unifiedList(const QList<Channel> &channels, const std::vector<Movie> &movies, const std::vector<SeriesData> &series);

} // namespace FavoriteItemConversions
