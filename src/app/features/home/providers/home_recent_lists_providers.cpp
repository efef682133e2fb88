/*
 * Builds the recent live channels as an async value that stays cached for five minutes and reloads
 * itself. The loader gathers the profile, the hidden groups and the grouping setting, then queries
 * the playlist repository. Three watches on those same inputs call reload when one of them
 * changes, and they live until the provider is disposed of.
 */
#include "features/home/providers/home_recent_lists_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "features/categories/providers/hidden_categories_providers.h"
#include "features/channels/providers/channel_providers.h"
#include "features/home/data/home_recent_live_channels.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kKeptFor = 300s;

// The members are optional so that each watch can be built in place after the value it reloads
// exists.
struct RecentLiveWatches {
    std::optional<ProviderWatch<ActiveHiddenCategories>> hidden;
    std::optional<ProviderWatch<ValueHolder>> smartGrouping;
    std::optional<ProviderWatch<ValueHolder>> profile;
};

} // namespace

const Provider<AsyncValue<QList<AggregatedChannel>>> recentLiveChannelsProvider([](ProviderRef &ref) {
    CacheForExtension::cacheFor(ref, kKeptFor);
    ProviderContainer *container = &ref.container();
    PlaylistRepository *playlists = serviceLocator().tryGet<PlaylistRepository>();
    auto holder = std::make_unique<AsyncValue<QList<AggregatedChannel>>>([container, playlists]() -> QCoro::Task<QList<AggregatedChannel>> {
        if (!playlists)
            co_return QList<AggregatedChannel>{};
        // The inputs are read inside the loader, not captured with it, so each reload queries with
        // the values of that moment.
        HomeRecentLiveQuery query{.profileId = container->read(activeProfileIdIntProvider)->value().toLongLong(),
                                  .hiddenGroups = container->read(hiddenLiveTvCategoriesProvider)->state(),
                                  .smartGrouping = container->read(smartGroupingEnabledProvider)->value().toBool()};
        co_return co_await HomeRecentLiveChannels(*playlists).load(std::move(query));
    });
    // The plain pointer stays valid when the holder is returned, because moving a unique_ptr does
    // not move the object it owns.
    AsyncValue<QList<AggregatedChannel>> *target = holder.get();
    const auto again = [target] { target->reload(); };
    auto watches = std::make_shared<RecentLiveWatches>();
    watches->hidden.emplace(*container, hiddenLiveTvCategoriesProvider, &ActiveHiddenCategories::changed, again);
    watches->smartGrouping.emplace(*container, smartGroupingEnabledProvider, &ValueHolder::valueChanged, again);
    watches->profile.emplace(*container, activeProfileIdIntProvider, &ValueHolder::valueChanged, again);
    // This callback holds the last reference to the watches once the factory returns; without it
    // they would end at once and nothing would reload.
    ref.onDispose([watches]() mutable { watches.reset(); });
    return holder;
});
