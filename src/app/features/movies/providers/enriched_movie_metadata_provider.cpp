/*
 * Caches a film's TMDB record per film and UI language, and drops both languages' entries together
 * when the record changes.
 */
#include "features/movies/providers/enriched_movie_metadata_provider.h"

#include "core/providers/provider_container.h"
#include "features/tmdb/data/tmdb_enriched_metadata.h"
#include "features/tmdb/providers/enriched_metadata_value.h"

const ProviderFamily<AsyncValue<std::optional<TmdbMetadata>>, EnrichedMovieMetadataKey> enrichedMovieMetadataProvider(
    [](ProviderRef &ref, const EnrichedMovieMetadataKey &key) {
        // Just the film id is passed on; the language half of the key serves to keep the cached
        // values apart.
        return enrichedMetadataValue(ref, key.first, &TmdbEnrichedMetadata::getEnrichedMetadataForMovie);
    });

void invalidateEnrichedMovieMetadata(ProviderContainer &container, qint64 movieId)
{
    // This list has to match the languages used in the keys, or an entry in another language would
    // stay stale.
    for (const QString &language : {QStringLiteral("fr"), QStringLiteral("en")})
        container.invalidate(enrichedMovieMetadataProvider, EnrichedMovieMetadataKey{movieId, language});
}
