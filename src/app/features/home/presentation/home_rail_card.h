#pragma once

// One card of a home rail as the page draws it and as the hero reads it: the `card` map that the
// spotlight takes (kind, ids, title, artwork, facts), the picture and marks of the card itself, and what
// Enter and holding OK do on it.
#include "features/home/domain/continue_watching/history_item.h"
#include "features/home/domain/home_rail_key.h"
#include "features/home/domain/home_snapshot_cards.h"

#include <QVariantMap>

enum class HomeCardKind { movie, series, episode, channel };

struct HomeRailCard {
    HomeCardKind kind = HomeCardKind::movie;
    // The row behind the card: a channel row for movies, episodes and favourites, a series row else.
    std::optional<Channel> channel;
    std::optional<SeriesData> series;
    std::optional<HistoryItem> history;
    HomeCardPresentation presentation;
    // What the card was drawn from: for a film, the hero tells its overview, release date and genres.
    std::optional<HomeCardArtwork> artwork;
    // Drawn from the snapshot's stand-in artwork: the hero does not take its title logo for known text.
    bool artworkFromSnapshot = false;
    // 0..1 for continue watching.
    std::optional<double> progress;

    // The keys of the hero's card map; absent when unknown.
    QVariantMap toCardMap() const;
    // The wide picture of the immersive card: the backdrop, else the poster.
    QString immersiveImageUrl() const;
    // The stored name of the row, as removal messages quote it.
    QString rowName() const;
    // The identity a removal dialog carries, which a refresh of the card's source keeps: a
    // continue-watching entry's (continueWatchingEntryKey), else the favourite's type and stable id.
    QString removalKey() const;
    // Whether the card is the one a removal key was taken of.
    bool isNamedBy(const QString &removalKey) const;

    bool operator==(const HomeRailCard &) const = default;
};

HomeCardKind homeCardKindOf(const Channel &channel);

// A favourite's removal key read back: its type and its stable id.
struct HomeFavoriteKey {
    QString itemType;
    QString itemId;
};
HomeFavoriteKey homeFavoriteKeyOf(const QString &removalKey);
// Whether the key's id names one title wherever it is stored (a TMDB id or an address), unlike a title.
bool homeFavoriteKeyNamesOneTitle(const QString &removalKey);

HomeRailCard homeMovieCard(const Channel &movie, const HomeCardContext &context);
HomeRailCard homeSeriesCard(const SeriesData &series, const HomeCardContext &context);
// The maps hold the rail's own artwork already (withContinueWatchingRailArtwork).
HomeRailCard homeHistoryCard(const HistoryItem &item, const HomeCardContext &context);
// A My list favourite: a movie or series row of the favourites, a series drawn from the series maps;
// none for a live channel.
std::optional<HomeRailCard> homeFavoriteCard(const Channel &favorite, const HomeCardContext &context);

// What a card of `rail` draws: only Popular movies marks what was watched, and a Popular series poster
// is the series' own, else its logo, never one of the artwork maps.
bool homeRailMarksWatched(HomeRailKey rail, const HomeRailCard &card);
QString homeRailPosterUrl(HomeRailKey rail, const HomeRailCard &card);

// The favourite's item type upper-cased; anything but a channel or a series counts as a movie.
QString resolveFavoriteItemType(const Channel &favorite);

enum class HomeCardAction { openMovieDetail, openSeriesDetail, playMovieWithDetail, playEpisodeWithSeriesDetail, openFavorite };

// What Enter does on a card of `rail`.
HomeCardAction homeCardActionFor(HomeRailKey rail, const HomeRailCard &card);
// Holding OK asks to remove the card from these rails only.
bool homeRailRemovesOnHold(HomeRailKey rail);
