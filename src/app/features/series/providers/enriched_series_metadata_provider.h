#pragma once

// The TMDB record a series page and its similar-series cards show (see TmdbEnrichedMetadata), kept
// 900 s after the last of them leaves. Keyed by the series row id alone: the record is not asked again
// on a change of language.
#include "core/models/tmdb_metadata.h"
#include "core/providers/async_value.h"
#include "core/providers/provider.h"

extern const ProviderFamily<AsyncValue<std::optional<TmdbMetadata>>, qint64> enrichedSeriesMetadataProvider;
