#pragma once

// The similar series a series page binds (see SimilarSeriesFinder), kept 900 s after the page leaves.
#include "core/database/tables/series_table.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"

#include <QList>

#include <tuple>

// (series row id, its TMDB id as the row stores it, profile id); the TMDB id is part of the key so that
// a series matched on TMDB while its page shows gets TMDB's recommendations.
using SimilarSeriesKey = std::tuple<qint64, QString, qint64>;

extern const ProviderFamily<AsyncValue<QList<SeriesData>>, SimilarSeriesKey> similarSeriesProvider;
