/*
 * Registers the trailer services with the locator and gathers them for views.
 * registerTrailerServices() mostly stores factories that run on first use and read the test
 * overrides at that moment, so an override set after a service exists does not reach it.
 * fromLocator() hands out plain pointers, which TrailerServices::isComplete() must confirm before
 * they are used.
 */
#include "features/trailers/providers/trailer_services.h"

#include "build_settings.h"
#include "core/di/service_locator.h"
#include "core/storage/preferences_store.h"
#include "core/utils/clock.h"
#include "features/tmdb/data/tmdb_repository.h"
#include "features/trailers/data/background_trailer_extraction_worker.h"
#include "features/trailers/data/default_trailer_key_resolver.h"
#include "features/trailers/data/engine_trailer_media_adapter.h"
#include "features/trailers/data/engine_trailer_native_media.h"
#include "features/trailers/data/youtube_manifest_trailer_resolver.h"
#include "features/trailers/providers/auto_trailer_setting.h"

namespace {

TrailerServiceOverrides &overrides()
{
    // Created on the first call, so it does not depend on the order in which static objects are
    // set up.
    static TrailerServiceOverrides current;
    return current;
}

} // namespace

void TrailerServiceOverrides::overrideForTesting(TrailerServiceOverrides replacement)
{
    // Replaces the whole set: a field left unset in `replacement` returns to its default, even if
    // an earlier call had set it.
    overrides() = std::move(replacement);
}

TrailerServices TrailerServices::fromLocator()
{
    ServiceLocator &locator = serviceLocator();
    return TrailerServices{locator.tryGet<TrailerKeyResolver>(), locator.tryGet<TrailerStreamResolver>(),
                           locator.tryGet<TrailerMediaAdapter>(), locator.tryGet<Clock>(QStringLiteral("trailers"))};
}

// The factories keep references to `locator` and `clock`, so both must outlive any service created
// through them.
void registerTrailerServices(ServiceLocator &locator, Clock &clock)
{
    // The platform clock, which the locator does not own.
    locator.registerSingleton<Clock>(std::shared_ptr<Clock>(&clock, [](Clock *) {}), QStringLiteral("trailers"));
    locator.registerLazySingleton<TrailerKeyResolver>([&locator]() -> std::shared_ptr<TrailerKeyResolver> {
        // With a lookup override the film repository is never requested, so a test need not
        // register one.
        if (overrides().movieKeyLookup)
            return std::make_shared<DefaultTrailerKeyResolver>(overrides().movieKeyLookup);
        TmdbRepository &tmdb = locator.get<TmdbRepository>();
        return std::make_shared<DefaultTrailerKeyResolver>([&tmdb](qint64 movieId) { return tmdb.getMovieTrailerKey(movieId); });
    });
    locator.registerLazySingleton<TrailerStreamResolver>([&clock]() -> std::shared_ptr<TrailerStreamResolver> {
        YoutubeManifestTrailerResolver::Options options;
        options.clock = &clock;
        const QString configured = overrides().manifestBaseUrl;
        const QUrl manifestBase(configured.isEmpty() ? QString::fromUtf8(BuildSettings::kTrailerManifestBaseUrl) : configured);
        // Captures the address by value: workers created later use the one chosen when the
        // resolver was built.
        options.workerFactory = [manifestBase] { return std::make_shared<BackgroundTrailerExtractionWorker>(manifestBase); };
        return std::make_shared<YoutubeManifestTrailerResolver>(std::move(options));
    });
    locator.registerLazySingleton<TrailerMediaAdapter>([&clock]() -> std::shared_ptr<TrailerMediaAdapter> {
        return std::make_shared<EngineTrailerMediaAdapter>(std::make_shared<EngineTrailerNativeMediaFactory>(), clock,
                                                           overrides().playLimit.value_or(kTrailerPlayLimit));
    });
    locator.registerLazySingleton<AutoTrailerSettingNotifier>([&locator]() -> std::shared_ptr<AutoTrailerSettingNotifier> {
        return std::make_shared<AutoTrailerSettingNotifier>(AutoTrailerSettingNotifier::preferencesStore(locator.get<PreferencesStore>()));
    });
}
