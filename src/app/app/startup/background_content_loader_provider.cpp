#include "core/startup/background_content_loader.h"

#include "core/di/service_locator.h"
#include "features/offline/providers/offline_mode_controller.h"
#include "features/tmdb/data/tmdb_automatic_id_scan.h"

const Provider<BackgroundContentLoader> backgroundContentLoaderProvider(
    [](ProviderRef &) {
        return std::make_unique<BackgroundContentLoader>([] { return offlineModeActive(); },
                                                         [] {
                                                             if (TmdbAutomaticIdScan *scan = serviceLocator().tryGet<TmdbAutomaticIdScan>())
                                                                 scan->trigger();
                                                         });
    },
    ProviderLifetime::keepForProcess);
