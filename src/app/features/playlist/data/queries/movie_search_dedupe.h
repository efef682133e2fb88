#pragma once

// How a movie search shows a title offered by several sources once: by TMDB id, and for items without
// one by their title key and year against the items that carry a TMDB id.
#include "domain/movies/movie_item.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <functional>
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

// What the dedupe reads of an item.
struct Fields {
    qint64 rowId;
    const QString &name;
    const QString &group;
    const std::optional<QString> &tmdbId;
    const std::optional<QString> &tmdbTitle;
    const std::optional<QString> &releaseDate;
};

// The positions of the items to keep, in order, each title once: a title of several versions at the
// place of its first, as the version every screen describes. `fieldsAt` is called from several threads
// at once.
QList<int> keptPositions(qsizetype count, const std::function<Fields(qsizetype)> &fieldsAt);

} // namespace MovieSearchDedupe
