#pragma once

// The movie and series favourites of the active profile in pages of 30 stored favourites with the count
// of all of them, for the catalogues; and whether one item is a favourite. The pages are built anew on a
// profile switch; an answer of `isFavoriteProvider` is kept a minute per item and read again on a switch.
#include "core/database/tables/series_table.h"
#include "core/providers/async_value.h"
#include "core/providers/paginated_notifier.h"
#include "core/providers/provider.h"
#include "domain/movies/movie_item.h"

class FavoritesRepository;

template <typename Item> class FavoritePagesNotifier : public PaginatedNotifier<Item> {
public:
    FavoritePagesNotifier(FavoritesRepository *favorites, QString profileId, QObject *parent = nullptr);

protected:
    // Every page is 30 stored favourites, whatever `pageSize` asks: a page holds fewer items when
    // duplicates in it were dropped, while `hasMore` and the total follow the stored favourites.
    QCoro::Task<PaginationResult<Item>> fetchPage(int page, int pageSize) override;

private:
    FavoritesRepository *m_favorites;
    QString m_profileId;
};

using FavoriteMovieItemsNotifier = FavoritePagesNotifier<MovieItem>;
using FavoriteSeriesDataNotifier = FavoritePagesNotifier<SeriesData>;

// (item id, item type).
using FavoriteItemKey = std::pair<QString, QString>;

extern const Provider<FavoriteMovieItemsNotifier> favoriteMovieItemsPaginatedProvider;
extern const Provider<FavoriteSeriesDataNotifier> favoriteSeriesDataPaginatedProvider;
// Not read again by invalidateAllFavoritesProviders: whoever toggled the item invalidates its member.
extern const ProviderFamily<AsyncValue<bool>, FavoriteItemKey> isFavoriteProvider;
