#pragma once

// Movie and series favourites turned back into the rows of the local catalogue: each kind of key is
// looked up in one batched query, then every favourite is matched in memory by the first rule its id
// fits (TMDB id, address, catalogue stream or item id, row id, title). A favourite that nothing matches
// comes back as a placeholder: id -(favourite id), its stored name and image, nothing to play. Of several
// favourites that name one title, the newest keeps its place.
#include "core/database/tables/favorites_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"

#include <vector>

class DbSession;

namespace FavoriteVodResolution {

// "tmdb:" + TMDB id, else "name:" + the cleaned lower-case title and ":" + the year when the release
// date holds one.
QString movieCanonicalKey(const Movie &movie);
// "tmdb:" + TMDB id, else "name:" + the cleaned lower-case title.
QString seriesCanonicalKey(const SeriesData &series);

// `favorites` newest first.
std::vector<Movie> resolveMovies(DbSession &session, qint64 profileId, const std::vector<Favorite> &favorites);
std::vector<SeriesData> resolveSeries(DbSession &session, qint64 profileId, const std::vector<Favorite> &favorites);

} // namespace FavoriteVodResolution
