#include "features/home/providers/home_data_provider.h"

#include "core/database/app_database.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/history/data/episode_watch_repository.h"
#include "features/history/data/history_repository.h"
#include "features/home/data/home_snapshot_repository.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kKeptFor = 300s;

} // namespace

const ProviderFamily<HomeData, qint64> homeDataProvider([](ProviderRef &ref, const qint64 &profileId) {
    CacheForExtension::cacheFor(ref, kKeptFor);
    ServiceLocator &locator = serviceLocator();
    ProviderContainer &container = ref.container();
    HomeData::Filters filters{container.read(hiddenMoviesCategoriesProvider)->state(), container.read(hiddenSeriesCategoriesProvider)->state()};
    HomeData::Loads loads = HomeData::localLoads(
        {locator.get<AppDatabase>(), locator.get<HistoryRepository>(), locator.get<EpisodeWatchRepository>()}, profileId, std::move(filters));
    auto data = std::make_unique<HomeData>(std::move(loads), locator.get<HomeSnapshotRepository>(), ref.clock(), profileId);
    data->start();
    return data;
});
