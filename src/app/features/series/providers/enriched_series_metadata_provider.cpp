/*
 * Binds the shared enriched-metadata holder to the series lookup, so that reading and keeping the
 * record are left to enrichedMetadataValue.
 */
#include "features/series/providers/enriched_series_metadata_provider.h"

#include "features/tmdb/data/tmdb_enriched_metadata.h"
#include "features/tmdb/providers/enriched_metadata_value.h"

const ProviderFamily<AsyncValue<std::optional<TmdbMetadata>>, qint64> enrichedSeriesMetadataProvider(
    [](ProviderRef &ref, const qint64 &seriesId) {
        return enrichedMetadataValue(ref, seriesId, &TmdbEnrichedMetadata::getEnrichedMetadataForSeries);
    });
