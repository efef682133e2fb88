#pragma once

// The server catalogue's artwork of single home cards, asked for when a card needs it: the
// continue-watching card that has the focus (a film, or an episode by its series' TMDB id) and the My
// list titles by their TMDB id. An answer is kept 300 s after its last reader and asked again when the
// active profile's backend profile or the catalogue's availability changes; a failed one counts as no
// artwork.
#include "core/models/channel.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"
#include "features/home/domain/home_card_artwork.h"

#include <tuple>

using HomeCardArtworkValue = AsyncValue<std::optional<HomeCardArtwork>>;
// What a continue-watching card's look-up reads of its channel: id, name, stream address, TMDB id and
// series id.
using HomeContinueWatchingArtworkKey = std::tuple<qint64, QString, QString, QString, qint64>;

HomeContinueWatchingArtworkKey homeContinueWatchingArtworkKey(const Channel &channel);

extern const ProviderFamily<HomeCardArtworkValue, HomeContinueWatchingArtworkKey> homeContinueWatchingMovieArtworkProvider;
extern const ProviderFamily<HomeCardArtworkValue, HomeContinueWatchingArtworkKey> homeContinueWatchingSeriesArtworkProvider;
// Keyed by the title's TMDB id.
extern const ProviderFamily<HomeCardArtworkValue, qint64> homeFavoriteSeriesTmdbArtworkProvider;
extern const ProviderFamily<HomeCardArtworkValue, qint64> homeFavoriteMovieTmdbArtworkProvider;
