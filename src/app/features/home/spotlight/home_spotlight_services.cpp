#include "features/home/spotlight/home_spotlight.h"

#include "core/database/app_database.h"
#include "core/l10n/app_texts.h"
#include "di/service_locator.h"
#include "features/home/spotlight/home_spotlight_artwork_warm.h"
#include "features/home/spotlight/home_spotlight_catalog_enricher.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/tmdb/data/tmdb_details_loader.h"
#include "features/tmdb/data/tmdb_switch.h"
#include "features/trailers/providers/auto_trailer_setting.h"

namespace {

// Services of the locator live as long as the process's graph, which outlives every home page.
template <typename T> std::shared_ptr<T> located(ServiceLocator &locator)
{
    T *service = locator.tryGet<T>();
    return service ? std::shared_ptr<T>(service, [](T *) {}) : nullptr;
}

} // namespace

HomeSpotlightServices HomeSpotlightServices::process()
{
    // What was warmed stays known across home pages.
    static const std::shared_ptr<HomeSpotlightPrefetcher> prefetcher =
        HomeSpotlightPrefetcher::create(warmHomeSpotlightArtwork);
    ServiceLocator &locator = serviceLocator();
    return {
        .clock = &Clock::system(),
        .prefetcher = prefetcher,
        .enricher = std::make_shared<HomeSpotlightCatalogEnricher>(
            locator.tryGet<PlaylistRepository>(), locator.tryGet<AppDatabase>(), locator.tryGet<TmdbDetailsLoader>(),
            [] { return AppTexts::instance().table().localeName(); }),
        .texts = nullptr,
        .preview = {located<TrailerKeyResolver>(locator), located<TrailerStreamResolver>(locator),
                    located<TrailerMediaAdapter>(locator)},
        .artworkMemory = activeProfileSpotlightArtworkMemory,
        .autoTrailer = locator.tryGet<AutoTrailerSettingNotifier>(),
        .tmdbEnabled = [] { return ::tmdbEnabled(); },
        .backdropResident = homeSpotlightBackdropResident,
    };
}
