#include "features/channels/providers/channel_providers.h"

#include "core/providers/cache_for.h"
#include "core/providers/provider_watch.h"
#include "core/storage/preferences_store.h"
#include "di/service_locator.h"
#include "features/channels/providers/favorite_channels_reader.h"
#include "features/playlist/data/playlist_repository.h"

namespace {

constexpr std::chrono::seconds kChannelsKeptFor{300};

QCoro::Task<QList<Channel>> channelsOfGroup(QString group)
{
    PlaylistRepository &playlists = serviceLocator().get<PlaylistRepository>();
    if (group.isEmpty())
        co_return co_await playlists.getAllChannels();
    co_return co_await playlists.getChannelsByGroup(group);
}

} // namespace

bool readSmartGroupingPreference()
{
    if (!serviceLocator().isRegistered<PreferencesStore>())
        return true;
    return serviceLocator().get<PreferencesStore>().getBool(kSmartGroupingPreference).value_or(true);
}

const Provider<ValueHolder> smartGroupingEnabledProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(readSmartGroupingPreference()); },
                                                         ProviderLifetime::keepForProcess);

const Provider<ValueHolder> selectedGroupProvider([](ProviderRef &) { return std::make_unique<ValueHolder>(); }, ProviderLifetime::keepForProcess);

const Provider<ChannelListState> channelsProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, kChannelsKeptFor);
    return std::make_unique<ChannelListState>([] { return channelsOfGroup(QString()); });
});

// The group is known before the first read, so a selected group never reads every row first.
const Provider<ChannelListState> filteredChannelsProvider([](ProviderRef &ref) {
    auto group = std::make_shared<QString>();
    auto target = std::make_shared<ChannelListState *>(nullptr);
    auto selected = std::make_shared<std::unique_ptr<ProviderWatch<ValueHolder>>>();
    *selected = std::make_unique<ProviderWatch<ValueHolder>>(ref.container(), selectedGroupProvider, &ValueHolder::valueChanged,
                                                            [target, group, selected] {
                                                                *group = (*selected)->holder()->value().toString();
                                                                if (*target)
                                                                    (*target)->reload();
                                                            });
    *group = (*selected)->holder()->value().toString();
    auto state = std::make_unique<ChannelListState>([group] { return channelsOfGroup(*group); });
    *target = state.get();
    ref.onDispose([selected] { selected->reset(); });
    return state;
});

const Provider<FavoritesNotifier> favoritesNotifierProvider(
    [](ProviderRef &ref) {
        FavoriteChannelsReader *reader =
            serviceLocator().isRegistered<FavoriteChannelsReader>() ? &serviceLocator().get<FavoriteChannelsReader>() : nullptr;
        return std::make_unique<FavoritesNotifier>(reader, ref.container());
    },
    ProviderLifetime::keepForProcess);
