#pragma once

// The favourites' state holders: the favourites of the active profile, newest first, read again when
// the profile changes or when a favourite was added or removed anywhere.
#include "core/providers/provider.h"
#include "features/channels/providers/channel_list_state.h"

#include <QCoro/QCoroTask>

#include <chrono>

class FavoritesRepository;

inline constexpr std::chrono::seconds kFavoriteChannelsKeptFor{60};

extern const Provider<ChannelListState> favoriteChannelsOnlyProvider;
// Channels, movies and series together, newest first.
extern const Provider<ChannelListState> favoritesProvider;
// What favoritesProvider lists for the profile; empty without a store.
QCoro::Task<QList<Channel>> allFavoritesOf(FavoritesRepository *favorites, QString profileId);
// The movie favourites as channel rows of type "MOVIE", in the store's order.
extern const Provider<ChannelListState> favoriteMoviesOnlyProvider;
// The series favourites as channel rows of type "SERIES", in the store's order.
extern const Provider<ChannelListState> favoriteSeriesOnlyProvider;

// After a favourite was added or removed: every view of the favourites reads them again.
void invalidateAllFavoritesProviders(ProviderContainer &container);
