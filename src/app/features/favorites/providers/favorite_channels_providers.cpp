#include "features/favorites/providers/favorite_channels_providers.h"

#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "di/service_locator.h"
#include "features/channels/providers/channel_providers.h"
#include "features/channels/providers/favorite_channels_reader.h"
#include "features/profile/providers/profile_providers.h"

namespace {

QCoro::Task<QList<Channel>> favoriteChannelsOf(FavoriteChannelsReader *reader, QString profileId)
{
    if (!reader)
        co_return QList<Channel>();
    co_return co_await reader->getFavoriteChannels(profileId);
}

} // namespace

const Provider<ChannelListState> favoriteChannelsOnlyProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, kFavoriteChannelsKeptFor);
    FavoriteChannelsReader *reader = serviceLocator().isRegistered<FavoriteChannelsReader>()
                                         ? &serviceLocator().get<FavoriteChannelsReader>()
                                         : nullptr;
    ProviderContainer *container = &ref.container();
    auto state = std::make_unique<ChannelListState>([reader, container] {
        return favoriteChannelsOf(reader, container->read(activeProfileIdProvider)->value().toString());
    });
    auto profile = std::make_shared<ProviderWatch<ValueHolder>>(ref.container(), activeProfileIdProvider,
                                                                &ValueHolder::valueChanged,
                                                                [target = state.get()] { target->reload(); });
    ref.onDispose([profile]() mutable { profile.reset(); });
    return state;
});

void invalidateAllFavoritesProviders(ProviderContainer &container)
{
    container.invalidate(favoriteChannelsOnlyProvider);
    container.invalidate(favoritesNotifierProvider);
}
