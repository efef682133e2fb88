#pragma once

// The card of one history row or episode progress row, from the local rows the index found.
#include "features/history/domain/episode_continue_watching_data.h"
#include "features/home/data/continue_watching/continue_watching_catalog_index.h"
#include "features/home/domain/continue_watching/continue_watching_dedup.h"

namespace ContinueWatchingCards {

// None when the row names nothing playable.
std::optional<ContinueWatchingMovieCandidate> movieCandidate(const PlaybackProgressData &row, const ContinueWatchingCatalogIndex &index);
// `parentSeries`: the series found by name or TMDB id for an episode the index does not know.
std::optional<HistoryItem> episodeHistoryCard(const PlaybackProgressData &row, const ContinueWatchingCatalogIndex &index,
                                              const std::optional<SeriesData> &parentSeries);
HistoryItem episodeProgressCard(const EpisodeContinueWatchingData &row, const ContinueWatchingCatalogIndex &index);

std::optional<HomeCardArtwork> seriesRowArtwork(const std::optional<SeriesData> &series);
std::optional<HomeCardArtwork> movieRowArtwork(const Movie &movie);

} // namespace ContinueWatchingCards
