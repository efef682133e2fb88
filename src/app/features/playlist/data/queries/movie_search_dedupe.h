#pragma once

// How a movie search shows a title offered by several sources once: by TMDB id, and for items without
// one by their title key and year against the items that carry a TMDB id.
#include "features/movies/domain/movie_item.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <limits>

namespace MovieSearchDedupe {

// The TMDB title (else the cleaned display title) folded to a–z, 0–9 and single blanks; none when it
// has 2 characters or fewer.
std::optional<QString> titleKey(const MovieItem &item);
// The year of the release date, else a 19xx or 20xx number standing alone in the name.
std::optional<int> year(const MovieItem &item);

// Title key to the years of the items that have a valid TMDB id; kMissingYear stands for an item without one.
inline constexpr int kMissingYear = std::numeric_limits<int>::min();
using TitleYearIndex = QHash<QString, QSet<int>>;
TitleYearIndex buildEnrichedTitleYearIndex(const QList<MovieItem> &items);
bool matchesEnrichedTitleYear(const MovieItem &item, const TitleYearIndex &index);

// The items in order, each title once.
QList<MovieItem> deduplicated(const QList<MovieItem> &ranked);

} // namespace MovieSearchDedupe
