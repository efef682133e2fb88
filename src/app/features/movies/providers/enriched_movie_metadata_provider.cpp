#include "features/movies/providers/enriched_movie_metadata_provider.h"

#include "core/providers/cache_for.h"
#include "di/service_locator.h"
#include "features/tmdb/data/tmdb_enriched_metadata.h"

namespace {

constexpr std::chrono::seconds kKeptFor{900};

} // namespace

const ProviderFamily<AsyncValue<std::optional<TmdbMetadata>>, EnrichedMovieMetadataKey> enrichedMovieMetadataProvider(
    [](ProviderRef &ref, const EnrichedMovieMetadataKey &key) {
        CacheForExtension::cacheFor(ref, kKeptFor);
        const qint64 movieId = key.first;
        return std::make_unique<AsyncValue<std::optional<TmdbMetadata>>>([movieId]() -> QCoro::Task<std::optional<TmdbMetadata>> {
            TmdbEnrichedMetadata *enriched = serviceLocator().tryGet<TmdbEnrichedMetadata>();
            if (!enriched || movieId < 1)
                co_return std::nullopt;
            co_return co_await enriched->getEnrichedMetadataForMovie(movieId);
        });
    });
