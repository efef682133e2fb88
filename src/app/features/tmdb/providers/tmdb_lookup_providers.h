#pragma once

// The small TMDB facts a page or the player shows of one local row, each as TmdbRepository reads it:
// none while TMDB is switched off ("tmdb_enabled"), for a row id below 1, or when the row or the fact
// is missing. Kept 900 s after the last listener; whoever completes the row invalidates them (see
// detailedMovieProvider).
#include "core/providers/async_value.h"
#include "core/providers/provider.h"

#include <QString>

#include <optional>

using TmdbLookupValue = AsyncValue<std::optional<QString>>;

// The cleaned TMDB title stored on the film's row.
extern const ProviderFamily<TmdbLookupValue, qint64> movieTitleProvider;
// The cleaned TMDB title stored on the series' row.
extern const ProviderFamily<TmdbLookupValue, qint64> seriesTitleProvider;
// The YouTube key of the film's trailer, from the TMDB details of its TMDB id.
extern const ProviderFamily<TmdbLookupValue, qint64> movieTrailerKeyProvider;
