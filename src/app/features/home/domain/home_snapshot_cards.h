#pragma once

// The cards a capture stores for each rail item, and the spotlight it stores for the first popular
// movie, from the artwork, title and watched maps the home has at that moment.
#include "features/home/domain/continue_watching/history_item.h"
#include "features/home/domain/home_card_presentation_rules.h"

#include <QSet>

struct HomeCardContext {
    QHash<qint64, HomeCardArtwork> movieArtwork;
    QHash<qint64, HomeCardArtwork> seriesArtwork;
    HomeTitleMap movieTitles;
    HomeTitleMap seriesTitles;
    QSet<QString> watchedMovieIds;
    QSet<QString> watchedSeriesIds;
};

// A series favourite by its id among the watched series; a movie by its address or id; never a live channel.
bool isWatchedCard(const Channel &channel, const HomeCardContext &context);
HomeRailItemSnapshot channelItem(const Channel &channel, const HomeCardContext &context);
HomeRailItemSnapshot historyItemCard(const HistoryItem &item, const HomeCardContext &context);
HomeRailItemSnapshot seriesItem(const SeriesData &series, const HomeCardContext &context);
// None without popular movies.
std::optional<HomeSpotlightSnapshot> buildHomeSpotlightSnapshot(const HomeCardContext &context, const QList<Channel> &popularMovies);
