/*
 * Defines the film and series recommendation providers from one factory template. Each provider
 * passes a small lambda that picks the TmdbPopularity method; the template adds the keep time, the
 * service lookup and the empty answer when that service is absent.
 */
#include "features/tmdb/providers/tmdb_recommendations_providers.h"

#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/tmdb/data/tmdb_popularity.h"

namespace {

// As long as a detail page keeps its other TMDB facts.
constexpr std::chrono::seconds kKeptFor{900};

// Row sets the list type and cannot be deduced from the arguments, so callers name it, while Ask
// is deduced from the lambda.
template <typename Row, typename Ask> typename ProviderFamily<AsyncValue<QList<Row>>, TmdbRecommendationsKey>::Factory recommendations(Ask ask)
{
    return [ask](ProviderRef &ref, const TmdbRecommendationsKey &key) {
        CacheForExtension::cacheFor(ref, kKeptFor);
        // Looked up once per build: a value built without the service answers with an empty list
        // until the provider is built again.
        TmdbPopularity *popularity = serviceLocator().tryGet<TmdbPopularity>();
        // The key is captured by value because the task may run after the factory call that lent
        // the reference has returned.
        return std::make_unique<AsyncValue<QList<Row>>>([popularity, ask, key]() -> QCoro::Task<QList<Row>> {
            if (!popularity)
                co_return QList<Row>();
            co_return co_await ask(*popularity, key.first, key.second);
        });
    };
}

} // namespace

const ProviderFamily<AsyncValue<QList<Movie>>, TmdbRecommendationsKey> localMovieRecommendationsProvider(
    recommendations<Movie>([](TmdbPopularity &popularity, const QString &tmdbId, qint64 profileId) {
        return popularity.getLocalMovieRecommendations(tmdbId, profileId);
    }));

const ProviderFamily<AsyncValue<QList<SeriesData>>, TmdbRecommendationsKey> localSeriesRecommendationsProvider(
    recommendations<SeriesData>([](TmdbPopularity &popularity, const QString &tmdbId, qint64 profileId) {
        return popularity.getLocalSeriesRecommendations(tmdbId, profileId);
    }));
