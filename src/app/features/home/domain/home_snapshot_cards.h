#pragma once

// The cards a capture stores for each rail item, and the spotlight it stores for the first popular
// movie, from the artwork, title and watched maps the home has at that moment.
#include "features/home/domain/continue_watching/history_item.h"
#include "features/home/domain/home_card_presentation_rules.h"

#include <QSet>

struct HomeCardContext {
    HomeArtworkMap movieArtwork;
    HomeArtworkMap seriesArtwork;
    HomeTitleMap movieTitles;
    HomeTitleMap seriesTitles;
    QSet<QString> watchedMovieIds;
    QSet<QString> watchedSeriesIds;
    // The artwork map is still the stored snapshot's, which keeps only what its cards drew (pictures and
    // title logos), until the live one is read.
    bool movieArtworkFromSnapshot = false;
    bool seriesArtworkFromSnapshot = false;
};

// A series favourite by its id among the watched series; a movie by its address or id; never a live channel.
bool isWatchedCard(const Channel &channel, const HomeCardContext &context);
HomeRailItemSnapshot channelItem(const Channel &channel, const HomeCardContext &context);
// A My list favourite: a series by its id in the series maps (a film may have the same row id), any
// other in the movie maps.
HomeRailItemSnapshot favoriteItem(const Channel &favorite, const HomeCardContext &context);
// The maps hold the rail's own artwork already (withContinueWatchingRailArtwork).
HomeRailItemSnapshot historyItemCard(const HistoryItem &item, const HomeCardContext &context);
// The artwork a channel's card is drawn with: a series favourite's from the series maps, any other's
// from the movie maps; none when the maps lack it.
std::optional<HomeCardArtwork> homeChannelCardArtwork(const Channel &channel, const HomeCardContext &context);
std::optional<HomeCardArtwork> homeHistoryCardArtwork(const HistoryItem &history, const HomeCardContext &context);
// Whether the map that a channel row's card reads (the series maps for a series favourite or an episode)
// is still the snapshot's.
bool homeCardArtworkFromSnapshot(const Channel &channel, const HomeCardContext &context);
HomeRailItemSnapshot seriesItem(const SeriesData &series, const HomeCardContext &context);
// The titles and artwork the snapshot's cards were drawn with, by row id: what a warm start shows until
// the maps of the live rows are read. Live channels and episodes give none.
HomeCardContext homeCardContextFromSnapshot(const HomeSnapshot &snapshot);
// None without popular movies.
std::optional<HomeSpotlightSnapshot> buildHomeSpotlightSnapshot(const HomeCardContext &context, const QList<Channel> &popularMovies);
