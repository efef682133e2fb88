/*
 * Loads the similar series of one series page asynchronously. The provider first awaits the hidden
 * series categories, then the series row is read from the database and handed to a
 * SimilarSeriesFinder with the services that are registered. Only the series id of the key takes
 * part in the lookup; the TMDB id and profile id just keep the cached results apart.
 */
#include "features/series/providers/similar_series_provider.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/playlist/data/series/series_repository.h"
#include "features/series/data/series_lookups.h"
#include "features/series/data/similar_series_finder.h"
#include "features/tmdb/data/tmdb_popularity.h"

namespace {

constexpr std::chrono::seconds kKeptFor{900};

// Takes the hidden set by value, since a reference could dangle once the coroutine suspends. A
// missing database or series row gives an empty list, not an error.
QCoro::Task<QList<SeriesData>> similarSeriesOf(qint64 seriesId, QSet<QString> hidden)
{
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    if (!db)
        co_return QList<SeriesData>();
    SeriesLookups lookups(*db);
    std::optional<SeriesData> series = co_await lookups.getSeriesById(seriesId);
    if (!series)
        co_return QList<SeriesData>();
    SeriesRepository library(*db);
    SimilarSeriesFinder::Services services{library};
    if (TmdbPopularity *popularity = serviceLocator().tryGet<TmdbPopularity>())
        services.recommendations = [popularity](QString tmdbId, qint64 profileId) {
            return popularity->getLocalSeriesRecommendations(std::move(tmdbId), profileId);
        };
    // Either pointer is null when its service is not registered.
    services.catalog = serviceLocator().tryGet<CatalogV2Repository>();
    services.mirror = serviceLocator().tryGet<CatalogSeriesMirror>();
    SimilarSeriesFinder finder(std::move(services));
    // The finder works on `library` and `lookups`' database from this frame, so its task has to be
    // awaited here, before the locals are destroyed.
    co_return co_await finder.find(std::move(*series), std::move(hidden));
}

} // namespace

const ProviderFamily<AsyncValue<QList<SeriesData>>, SimilarSeriesKey> similarSeriesProvider(
    [](ProviderRef &ref, const SimilarSeriesKey &key) {
        CacheForExtension::cacheFor(ref, kKeptFor);
        ProviderContainer *container = &ref.container();
        const qint64 seriesId = std::get<0>(key);
        // The loader can run after this function has returned, so it captures the container's
        // address and the id instead of `ref` and `key`.
        return std::make_unique<AsyncValue<QList<SeriesData>>>([container, seriesId]() -> QCoro::Task<QList<SeriesData>> {
            QSet<QString> hidden = co_await loadHiddenSeriesCategories(*container);
            co_return co_await similarSeriesOf(seriesId, std::move(hidden));
        });
    });
