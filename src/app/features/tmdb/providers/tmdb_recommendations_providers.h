#pragma once

// What the film and series pages bind to show the related titles: the profile's own titles among
// TMDB's recommendations for one title, at most 10, in TMDB's order (hidden categories are the page's
// to filter). Empty without TMDB services or for a TMDB id that is not a number.
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"

#include <QList>

// (TMDB id of the title as the row stores it, profile id).
using TmdbRecommendationsKey = std::pair<QString, qint64>;

extern const ProviderFamily<AsyncValue<QList<Movie>>, TmdbRecommendationsKey> localMovieRecommendationsProvider;
extern const ProviderFamily<AsyncValue<QList<SeriesData>>, TmdbRecommendationsKey> localSeriesRecommendationsProvider;
