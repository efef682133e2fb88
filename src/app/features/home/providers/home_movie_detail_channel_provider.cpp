/*
 * Collects the database, the two optional catalogue services and the active profile's backend id,
 * then lets the resolver turn the film into the one to open. Without a database the film comes
 * back as it was given.
 */
#include "features/home/providers/home_movie_detail_channel_provider.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/providers/provider_container.h"
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/home/data/home_movie_detail_channel.h"
#include "features/profile/providers/profile_providers.h"

QCoro::Task<Channel> homeMovieDetailChannel(ProviderContainer &container, qint64 profileId, Channel movie)
{
    ServiceLocator &locator = serviceLocator();
    AppDatabase *db = locator.tryGet<AppDatabase>();
    if (!db)
        co_return movie;
    const QVariant backendId = container.read(activeProfileBackendIdProvider)->value();
    const std::optional<QString> backendProfileId = backendId.isNull() ? std::nullopt : std::optional(backendId.toString());
    // The resolver lives in this coroutine's frame, so its task is awaited here; returned
    // unawaited, it would outlive the resolver.
    HomeMovieDetailChannel detail(*db, locator.tryGet<CatalogV2Repository>(), locator.tryGet<CatalogMirrorService>());
    co_return co_await detail.resolve(std::move(movie), profileId, backendProfileId);
}
