#pragma once

// The similar films a film page binds (see SimilarMoviesFinder), kept 900 s after the page leaves.
#include "core/database/tables/movies_table.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"

#include <QList>

#include <tuple>

// (film row id, its TMDB id as the row stores it, profile id); the TMDB id is part of the key so that
// a film matched on TMDB while its page shows gets TMDB's recommendations.
using SimilarMoviesKey = std::tuple<qint64, QString, qint64>;

extern const ProviderFamily<AsyncValue<QList<Movie>>, SimilarMoviesKey> similarMoviesProvider;
