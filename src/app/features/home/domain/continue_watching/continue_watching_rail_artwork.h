#pragma once

// The continue-watching rail's own artwork laid into the home's artwork maps: an episode's under its
// series id, where the series' entry wins and the episode fills its gaps; a film's under its row id,
// where the film's own artwork wins. They run at every rebuild of the rail, so a map that gains nothing
// comes back as the very map given, and one that gains is copied once.
#include "features/home/domain/continue_watching/history_item.h"
#include "features/home/domain/home_snapshot_cards.h"

HomeArtworkMap continueWatchingRailSeriesArtwork(const QList<HistoryItem> &items, const HomeArtworkMap &seriesArtwork);
HomeArtworkMap continueWatchingRailMovieArtwork(const QList<HistoryItem> &items, const HomeArtworkMap &movieArtwork);
// Both maps of the context extended with the items' artwork.
HomeCardContext withContinueWatchingRailArtwork(const HomeCardContext &context, const QList<HistoryItem> &items);
