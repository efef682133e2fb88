#pragma once

// A film as the movies grid and the film page show it: its title, metadata line and watched mark, and
// its grid card.
#include "domain/movies/movie_item.h"
#include "shared/widgets/cards/media_card_list_model.h"

#include <QSet>

namespace MovieCards {

// The year of the release date and the running time, those present, joined by " · ".
QString metadataLine(const MovieItem &item);
// The year of the release date read as a date ("2019-07-12"); none when it does not read or is not
// above 0.
std::optional<int> releaseYear(const MovieItem &item);
// The running time of the row's duration in seconds when it has one, else of its runtime in minutes;
// empty without either.
QString runningTime(const MovieItem &item);
// The cleaned title of the category and name, or the TMDB title when `tmdbTitles` is on.
QString displayTitle(const MovieItem &item, bool tmdbTitles);
// `watched` holds row ids as text and stream addresses.
bool isWatched(const MovieItem &item, const QSet<QString> &watched);
MediaCardListModel::Card card(const MovieItem &item, const QSet<QString> &watched, bool tmdbTitles);

} // namespace MovieCards
