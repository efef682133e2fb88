/*
 * Pages the favourite films and series through one notifier template, and answers whether a single
 * item is a favourite. fetchPage selects the overloads of pageItemsOf and countOf by a typed null
 * pointer that is never read, so the paging logic is written once and only the store calls differ.
 * A missing store leads to an empty page, or to false for a single item.
 */
#include "features/favorites/providers/favorite_paged_providers.h"

#include "core/di/service_locator.h"
#include "core/providers/cache_for.h"
#include "core/providers/provider_container.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/favorites/providers/favorite_channels_providers.h"
#include "features/favorites/providers/favorite_item_conversions.h"
#include "features/history/providers/profile_bound_value.h"
#include "features/profile/providers/profile_providers.h"

namespace {

constexpr int kFavoritesPageSize = PaginatedNotifierBase::kPageSize;

QCoro::Task<QList<MovieItem>> pageItemsOf(FavoritesRepository &favorites, QString profileId, int offset, const MovieItem *)
{
    QList<MovieItem> items;
    for (const Movie &movie : co_await favorites.getFavoriteMovies(profileId, kFavoritesPageSize, offset))
        items.append(FavoriteItemConversions::favoriteMovieToItem(movie));
    co_return items;
}

QCoro::Task<QList<SeriesData>> pageItemsOf(FavoritesRepository &favorites, QString profileId, int offset, const SeriesData *)
{
    const std::vector<SeriesData> series = co_await favorites.getFavoriteSeries(profileId, kFavoritesPageSize, offset);
    co_return QList<SeriesData>(series.begin(), series.end());
}

// Not a coroutine: it hands on the repository's own task, and the caller awaits that.
QCoro::Task<qint64> countOf(FavoritesRepository &favorites, QString profileId, const MovieItem *)
{
    return favorites.getFavoriteMoviesCount(std::move(profileId));
}

QCoro::Task<qint64> countOf(FavoritesRepository &favorites, QString profileId, const SeriesData *)
{
    return favorites.getFavoriteSeriesCount(std::move(profileId));
}

template <typename Item>
std::unique_ptr<FavoritePagesNotifier<Item>> favoritePages(ProviderRef &ref, const Provider<FavoritePagesNotifier<Item>> &self)
{
    return profileBoundPages<FavoritePagesNotifier<Item>>(ref, self, activeProfileIdProvider, [](QString profileId) {
        return makePaginatedNotifier<FavoritePagesNotifier<Item>>(serviceLocator().tryGet<FavoritesRepository>(), std::move(profileId));
    });
}

QCoro::Task<bool> isFavoriteOf(FavoritesRepository *favorites, FavoriteItemKey key, QString profileId)
{
    if (!favorites)
        co_return false;
    co_return co_await favorites->isFavorite(key.first, key.second, profileId);
}

} // namespace

template <typename Item>
FavoritePagesNotifier<Item>::FavoritePagesNotifier(FavoritesRepository *favorites, QString profileId, QObject *parent)
    : PaginatedNotifier<Item>(parent)
    , m_favorites(favorites)
    , m_profileId(std::move(profileId))
{
}

template <typename Item> QCoro::Task<PaginationResult<Item>> FavoritePagesNotifier<Item>::fetchPage(int page, int)
{
    // The notifier may be gone once an await returns: only locals are used after one.
    FavoritesRepository *favorites = m_favorites;
    const QString profileId = m_profileId;
    if (!favorites)
        co_return PaginationResult<Item>{};
    const int offset = page * kFavoritesPageSize;
    auto items = pageItemsOf(*favorites, profileId, offset, static_cast<const Item *>(nullptr));
    // QCoro tasks start when they are created, so both queries are under way before the first
    // await; awaiting each call in place would start the count only after the rows had arrived.
    auto count = countOf(*favorites, profileId, static_cast<const Item *>(nullptr));
    PaginationResult<Item> result;
    result.items = co_await items;
    const qint64 total = co_await count;
    // With 31 stored favourites, page 0 gives 0 + 30 < 31, so there is more, and page 1 gives 60
    // and ends the list. Judging by the number of returned items instead could stop early on a
    // page shortened by dropped duplicates.
    result.hasMore = offset + kFavoritesPageSize < total;
    result.totalCount = int(total);
    co_return result;
}

// The member templates are defined in this file alone, so other code links against these
// instantiations; another item type needs its own line here and its own overloads of the two
// helpers.
template class FavoritePagesNotifier<MovieItem>;
template class FavoritePagesNotifier<SeriesData>;

const Provider<FavoriteMovieItemsNotifier> favoriteMovieItemsPaginatedProvider([](ProviderRef &ref) {
    return favoritePages(ref, favoriteMovieItemsPaginatedProvider);
});
const Provider<FavoriteSeriesDataNotifier> favoriteSeriesDataPaginatedProvider([](ProviderRef &ref) {
    return favoritePages(ref, favoriteSeriesDataPaginatedProvider);
});

const ProviderFamily<AsyncValue<bool>, FavoriteItemKey> isFavoriteProvider([](ProviderRef &ref, const FavoriteItemKey &key) {
    CacheForExtension::cacheFor(ref, kFavoriteChannelsKeptFor);
    FavoritesRepository *favorites = serviceLocator().tryGet<FavoritesRepository>();
    // The key is captured by copy because the read can run again after a profile switch, when the
    // reference given to this builder may be gone.
    return profileBoundValue<bool>(ref, activeProfileIdProvider,
                                   [favorites, key](const QVariant &profileId) { return isFavoriteOf(favorites, key, profileId.toString()); });
});
