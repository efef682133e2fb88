/*
 * Builds the providers of the channels feature and the read behind both channel lists.
 * followingList ties a ChannelListState to a watch on the active profile and, if asked, one on the
 * selected group: a change first refreshes a shared scope, then reloads the list, whose read takes
 * profile and group from that scope. The watches go when the provider is disposed.
 */
#include "features/channels/providers/channel_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_watch.h"
#include "core/storage/preferences_store.h"
#include "features/channels/providers/favorite_channels_reader.h"
#include "features/playlist/data/playlist_repository.h"
#include "features/profile/providers/profile_providers.h"

namespace {

constexpr std::chrono::seconds kChannelsKeptFor{300};

struct ChannelScope {
    qint64 profileId = 0;
    QString group;
};

// The active profile's rows only: another profile's channels, hidden ones included, never show.
QCoro::Task<QList<Channel>> channelsOf(qint64 profileId, QString group)
{
    // A holder without a value converts to 0, so having no active profile gives an empty list
    // without a query.
    if (profileId <= 0)
        co_return QList<Channel>();
    PlaylistRepository &playlists = serviceLocator().get<PlaylistRepository>();
    if (group.isEmpty())
        co_return co_await playlists.getAllChannels(profileId);
    co_return co_await playlists.getChannelsByGroup(group, profileId);
}

// A list that reads again whenever the active profile (or, `byGroup`, the selected group) changes. The
// scope is known before the first read, so a selected group never reads every row first.
std::unique_ptr<ChannelListState> followingList(ProviderRef &ref, bool byGroup)
{
    // The callbacks and the read outlive this function, so they share these by pointer. The target
    // stays null until the list exists; a change before that only refreshes the scope.
    auto scope = std::make_shared<ChannelScope>();
    auto target = std::make_shared<ChannelListState *>(nullptr);
    auto watches = std::make_shared<std::vector<std::unique_ptr<ProviderWatch<ValueHolder>>>>();
    const auto readScope = [scope, watches, byGroup] {
        // Index 0 is the profile watch and index 1 the group watch, so the order of the push_back
        // calls below must stay. Index 1 exists only with byGroup.
        scope->profileId = watches->at(0)->holder()->value().toLongLong();
        scope->group = byGroup ? watches->at(1)->holder()->value().toString() : QString();
    };
    const auto changed = [readScope, target] {
        readScope();
        if (*target)
            (*target)->reload();
    };
    watches->push_back(std::make_unique<ProviderWatch<ValueHolder>>(ref.container(), activeProfileIdIntProvider, &ValueHolder::valueChanged, changed));
    if (byGroup)
        watches->push_back(std::make_unique<ProviderWatch<ValueHolder>>(ref.container(), selectedGroupProvider, &ValueHolder::valueChanged, changed));
    // Must come before the list is made, because its constructor starts reading at once with
    // whatever the scope holds.
    readScope();
    auto state = std::make_unique<ChannelListState>([scope] { return channelsOf(scope->profileId, scope->group); });
    *target = state.get();
    // The watches hold callbacks that in turn hold the vector of watches; clearing it breaks that
    // cycle of shared pointers.
    ref.onDispose([watches] { watches->clear(); });
    return state;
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
    return followingList(ref, false);
});

const Provider<ChannelListState> filteredChannelsProvider([](ProviderRef &ref) { return followingList(ref, true); });

const Provider<FavoritesNotifier> favoritesNotifierProvider(
    [](ProviderRef &ref) {
        // A null reader is allowed: the notifier then keeps an empty set.
        FavoriteChannelsReader *reader =
            serviceLocator().isRegistered<FavoriteChannelsReader>() ? &serviceLocator().get<FavoriteChannelsReader>() : nullptr;
        return std::make_unique<FavoritesNotifier>(reader, ref.container());
    },
    ProviderLifetime::keepForProcess);
