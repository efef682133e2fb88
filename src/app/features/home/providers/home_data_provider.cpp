/*
 * Builds the home's data for one profile from the registered services and connects it to what can
 * change it. The filters sit in one shared object: the loads read it and the reload watcher writes
 * it, so a change reaches the next load without rebuilding anything. Services asked for with
 * tryGet may be absent, and the code then goes on with null or an empty value. Hero metadata, the
 * watcher and the artwork warm-up are all attached before the data is started.
 */
#include "features/home/providers/home_data_provider.h"

#include "core/cache/app_image_caches.h"
#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "core/providers/settled_value.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/data/home_artwork_enrichment.h"
#include "features/home/data/home_catalog_rails.h"
#include "features/home/data/home_snapshot_repository.h"
#include "features/home/providers/home_data_reloads.h"
#include "features/home/providers/home_hero_metadata.h"
#include "features/series/providers/new_episodes_providers.h"
#include "features/tmdb/data/tmdb_metadata_scans.h"
#include "features/tmdb/data/tmdb_popularity.h"

using namespace std::chrono_literals;

namespace {

// 300 seconds, so five minutes.
constexpr std::chrono::milliseconds kKeptFor = 300s;

// All three services or nothing, because the rails take them by reference. A null result makes the
// loads treat the catalogue as not applicable.
std::shared_ptr<HomeCatalogRails> catalogueRails(ServiceLocator &locator)
{
    CatalogV2Repository *catalog = locator.tryGet<CatalogV2Repository>();
    CatalogMirrorService *movies = locator.tryGet<CatalogMirrorService>();
    CatalogSeriesMirror *series = locator.tryGet<CatalogSeriesMirror>();
    if (!catalog || !movies || !series)
        return nullptr;
    return std::make_shared<HomeCatalogRails>(*catalog, *movies, *series);
}

HomeCardMaps::RuntimeStats tmdbRuntimeStats(ServiceLocator &locator)
{
    TmdbMetadataScans *scans = locator.tryGet<TmdbMetadataScans>();
    if (!scans)
        return {};
    return [scans](const QString &label) { scans->logRuntimeStats(label); };
}

} // namespace

const ProviderFamily<HomeData, qint64> homeDataProvider([](ProviderRef &ref, const qint64 &profileId) {
    CacheForExtension::cacheFor(ref, kKeptFor);
    ServiceLocator &locator = serviceLocator();
    ProviderContainer &container = ref.container();
    // Not const here, since the watcher writes into it; the loads receive the same object as a
    // pointer to const.
    auto filters = std::make_shared<HomeData::Filters>(HomeDataReloads::currentFilters(container));
    HomeData::LocalTables tables{locator.get<AppDatabase>(), locator.get<HistoryRepository>(), locator.get<EpisodeWatchRepository>(),
                                 locator.tryGet<FavoritesRepository>(), container.read(newEpisodesDetectorProvider)->detector(),
                                 locator.tryGet<TmdbPopularity>(), catalogueRails(locator), tmdbRuntimeStats(locator)};
    // The rail lists what the bell and the panel list.
    tables.newContent = [&container](qint64 profile) { return settledValue(container, seriesWithNewContentProvider, profile); };
    HomeData::Loads loads = HomeData::localLoadsWithSharedFilters(tables, profileId, filters);
    loads.heroMetadata = [&container, &clock = ref.clock()](Channel featured) { return homeHeroMetadataFound(container, clock, std::move(featured)); };
    auto data = std::make_unique<HomeData>(std::move(loads), locator.get<HomeSnapshotRepository>(), ref.clock(), profileId);
    // The watcher's constructor already calls into the data, so the data has to exist first. Its
    // reference stays valid when the data is returned, because only the unique_ptr moves.
    data->follow(std::make_unique<HomeDataReloads>(container, *data, profileId, filters));
    // The file itself is dropped: the call is made to fill the image cache.
    HomeArtworkWarmup::Fetch fetch = [](QUrl url) -> QCoro::Task<> { co_await AppDefaultImageCache::instance().getImageFile(std::move(url)); };
    auto warmup = std::make_shared<HomeArtworkWarmup>(locator.get<AppDatabase>(), ref.clock(), std::move(fetch));
    // Enrichment is added only where the catalogue repository exists. Its profile is read afresh
    // at each call, so it follows a change of backend profile or readiness.
    if (CatalogV2Repository *catalog = locator.tryGet<CatalogV2Repository>())
        warmup->enrichWith(std::make_shared<HomeArtworkEnrichment>(locator.get<AppDatabase>(), *catalog),
                           [&container] { return HomeDataReloads::currentFilters(container).catalogueProfileId; });
    data->warmArtworkWith(std::move(warmup));
    // Comes last, so that whatever starting sets off finds the watcher and the warm-up in place.
    data->start();
    return data;
});
