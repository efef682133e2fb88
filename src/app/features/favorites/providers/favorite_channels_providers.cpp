/*
 * Builds the whole-list favourites providers on one pipeline: a provider picks a read function,
 * profileList wraps it in a ChannelListState with its reload triggers, and shownFavorites runs the
 * read for the active profile and passes the rows through the sensitive-title filter. The stores
 * are looked up once, when a provider is built, and a missing one yields an empty list. A profile
 * change or a lock change reloads a list by itself; a write to the favourites needs a call to
 * invalidateAllFavoritesProviders.
 */
#include "features/favorites/providers/favorite_channels_providers.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "features/channels/providers/channel_providers.h"
#include "features/channels/providers/favorite_channels_reader.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_item_conversions.h"
#include "features/favorites/providers/favorite_paged_providers.h"
#include "features/media_tab/sensitive_category_lock.h"
#include "features/media_tab/sensitive_titles.h"
#include "features/profile/providers/parental_control_providers.h"
#include "features/profile/providers/profile_providers.h"

namespace {

// The parameters are copies held in the coroutine frame, so they stay valid when the lambda that
// started the read is gone; the reader itself must outlive the read.
QCoro::Task<QList<Channel>> favoriteChannelsOf(FavoriteChannelsReader *reader, QString profileId)
{
    if (!reader)
        co_return QList<Channel>();
    co_return co_await reader->getFavoriteChannels(profileId);
}

QCoro::Task<QList<Channel>> favoriteMoviesOf(FavoritesRepository *favorites, QString profileId)
{
    QList<Channel> rows;
    if (favorites)
        for (const Movie &movie : co_await favorites->getFavoriteMovies(profileId))
            rows.append(FavoriteItemConversions::favoriteMovieToItem(movie).toLegacyChannel());
    co_return rows;
}

QCoro::Task<QList<Channel>> favoriteSeriesOf(FavoritesRepository *favorites, QString profileId)
{
    QList<Channel> rows;
    if (favorites)
        for (const SeriesData &series : co_await favorites->getFavoriteSeries(profileId))
            rows.append(FavoriteItemConversions::favoriteSeriesToChannel(series));
    co_return rows;
}

FavoritesRepository *favoritesStore()
{
    return serviceLocator().isRegistered<FavoritesRepository>() ? &serviceLocator().get<FavoritesRepository>() : nullptr;
}

using ProfileRead = std::function<QCoro::Task<QList<Channel>>(QString profileId)>;

// The favourites of the active profile, without those of a sensitive category while it locks them.
QCoro::Task<QList<Channel>> shownFavorites(ProfileRead read, ProviderContainer *container)
{
    // Profile and lock are both taken before the read suspends, so the rows and their filter
    // belong to the same moment; a later change of either starts another read through profileList.
    const QString profileId = container->read(activeProfileIdProvider)->value().toString();
    const bool locked = sensitiveContentLocked(*container);
    QList<Channel> rows = co_await read(profileId);
    AppDatabase *db = serviceLocator().tryGet<AppDatabase>();
    if (!db)
        co_return rows;
    // The filter asks for a Channel to judge each item by; these rows are channels already, so the
    // mapping returns them as they are.
    const std::function<Channel(const Channel &)> titleOf = [](const Channel &row) { return row; };
    co_return co_await withoutSensitiveTitles<Channel>(locked, *db, profileId.toLongLong(), std::move(rows), titleOf);
}

// A list of the active profile kept for a while after its last view, read again on a profile change and
// on a change of the sensitive-content lock.
std::unique_ptr<ChannelListState> profileList(ProviderRef &ref, ProfileRead read)
{
    CacheForExtension::cacheFor(ref, kFavoriteChannelsKeptFor);
    ProviderContainer *container = &ref.container();
    // This lambda is no coroutine itself: it copies `read` into the parameters of shownFavorites,
    // so the running task does not depend on the lambda's captures.
    auto state = std::make_unique<ChannelListState>([read, container] { return shownFavorites(read, container); });
    // The raw pointer stays valid when the unique_ptr is returned, as moving the pointer does not
    // move the state.
    const auto again = [target = state.get()] { target->reload(); };
    auto profile = std::make_shared<ProviderWatch<ValueHolder>>(ref.container(), activeProfileIdProvider, &ValueHolder::valueChanged, again);
    auto lock = std::make_shared<ProviderWatch<ValueHolder>>(ref.container(), currentProfileTvSensitiveContentLockedProvider,
                                                             &ValueHolder::valueChanged, again);
    // Both watches reach the state by raw pointer, so they must end with the provider. Shared
    // pointers keep this closure copyable, and it is mutable because reset changes them.
    ref.onDispose([profile, lock]() mutable {
        profile.reset();
        lock.reset();
    });
    return state;
}

} // namespace

const Provider<ChannelListState> favoriteChannelsOnlyProvider([](ProviderRef &ref) {
    // Channels come from the reader here, not from the FavoritesRepository that favoritesProvider
    // asks.
    FavoriteChannelsReader *reader = serviceLocator().isRegistered<FavoriteChannelsReader>()
                                         ? &serviceLocator().get<FavoriteChannelsReader>()
                                         : nullptr;
    return profileList(ref, [reader](QString profileId) { return favoriteChannelsOf(reader, std::move(profileId)); });
});

// The three reads run one after another, and unifiedList then puts their rows in one order by
// time.
QCoro::Task<QList<Channel>> allFavoritesOf(FavoritesRepository *favorites, QString profileId)
{
    if (!favorites)
        co_return QList<Channel>();
    const QList<Channel> channels = co_await favorites->getFavoriteChannels(profileId);
    const std::vector<Movie> movies = co_await favorites->getFavoriteMovies(profileId);
    const std::vector<SeriesData> series = co_await favorites->getFavoriteSeries(profileId);
    co_return FavoriteItemConversions::unifiedList(channels, movies, series);
}

const Provider<ChannelListState> favoritesProvider([](ProviderRef &ref) {
    FavoritesRepository *favorites = favoritesStore();
    return profileList(ref, [favorites](QString profileId) { return allFavoritesOf(favorites, std::move(profileId)); });
});

const Provider<ChannelListState> favoriteMoviesOnlyProvider([](ProviderRef &ref) {
    FavoritesRepository *favorites = favoritesStore();
    return profileList(ref, [favorites](QString profileId) { return favoriteMoviesOf(favorites, std::move(profileId)); });
});

const Provider<ChannelListState> favoriteSeriesOnlyProvider([](ProviderRef &ref) {
    FavoritesRepository *favorites = favoritesStore();
    return profileList(ref, [favorites](QString profileId) { return favoriteSeriesOf(favorites, std::move(profileId)); });
});

// A new list of favourites has to be added here, or it keeps its old rows after a write.
void invalidateAllFavoritesProviders(ProviderContainer &container)
{
    container.invalidate(favoritesProvider);
    container.invalidate(favoriteChannelsOnlyProvider);
    container.invalidate(favoriteMoviesOnlyProvider);
    container.invalidate(favoriteSeriesOnlyProvider);
    container.invalidate(favoritesNotifierProvider);
    container.invalidate(favoriteMovieItemsPaginatedProvider);
    container.invalidate(favoriteSeriesDataPaginatedProvider);
}
