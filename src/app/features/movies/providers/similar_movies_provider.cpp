/*
 * Loads the films similar to one film and caches the result by key. A load first waits for the
 * hidden categories, then reads the full film row, then hands both to a SimilarMoviesFinder built
 * from whichever services are registered. A missing playlist repository or film row gives an empty
 * list, not an error.
 */
#include "features/movies/providers/similar_movies_provider.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/movies/data/similar_movies_finder.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/tmdb/data/tmdb_popularity.h"

namespace {

constexpr std::chrono::seconds kKeptFor{900};

QCoro::Task<QList<Movie>> similarMoviesOf(qint64 movieId, QSet<QString> hidden)
{
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    if (!playlists)
        co_return QList<Movie>();
    std::optional<Movie> movie = co_await playlists->getFullMovieById(movieId);
    if (!movie)
        co_return QList<Movie>();
    // Each service is optional here: the recommendations callback stays unset without
    // TmdbPopularity, and the two pointers may be null.
    SimilarMoviesFinder::Services services;
    if (TmdbPopularity *popularity = serviceLocator().tryGet<TmdbPopularity>())
        services.recommendations = [popularity](QString tmdbId, qint64 profileId) {
            return popularity->getLocalMovieRecommendations(std::move(tmdbId), profileId);
        };
    services.catalog = serviceLocator().tryGet<CatalogV2Repository>();
    services.mirror = serviceLocator().tryGet<CatalogMirrorService>();
    SimilarMoviesFinder finder(std::move(services));
    // Awaited here instead of returning the task, because the finder is a local of this coroutine
    // and must live until its search ends.
    co_return co_await finder.find(std::move(*movie), std::move(hidden));
}

} // namespace

const ProviderFamily<AsyncValue<QList<Movie>>, SimilarMoviesKey> similarMoviesProvider(
    [](ProviderRef &ref, const SimilarMoviesKey &key) {
        CacheForExtension::cacheFor(ref, kKeptFor);
        ProviderContainer *container = &ref.container();
        // Only the row id is used for loading; the other parts just separate the entries. The keys
        // (12, "550", 1) and (12, "551", 1) read the same row but are loaded and kept apart.
        const qint64 movieId = std::get<0>(key);
        return std::make_unique<AsyncValue<QList<Movie>>>([container, movieId]() -> QCoro::Task<QList<Movie>> {
            // Awaited before the search starts, so the finder gets the loaded set and not one that
            // is still being filled.
            QSet<QString> hidden = co_await loadedHiddenCategories(*container, hiddenMoviesCategoriesProvider);
            co_return co_await similarMoviesOf(movieId, std::move(hidden));
        });
    });
