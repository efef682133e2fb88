/*
 * Serves the favourite films page by page for one fixed profile. The provider reads the active
 * profile once and gives it to the notifier, whose fetchPage asks the repository for one slice and
 * the total count. A profile switch does not change the notifier but invalidates the provider, so
 * that a new one is built.
 */
#include "features/favorites/providers/favorite_movie_items_providers.h"

#include "core/providers/provider_container.h"
#include "core/providers/provider_watch.h"
#include "core/providers/value_holder.h"
#include "di/service_locator.h"
#include "features/favorites/data/favorites_repository.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/profile/providers/profile_providers.h"

FavoriteMovieItemsNotifier::FavoriteMovieItemsNotifier(FavoritesRepository *favorites, QString profileId, QObject *parent)
    : PaginatedNotifier<MovieItem>(parent)
    , m_favorites(favorites)
    , m_profileId(std::move(profileId))
{
}

QCoro::Task<PaginationResult<MovieItem>> FavoriteMovieItemsNotifier::fetchPage(int page, int pageSize)
{
    // The notifier may be gone once an await returns: only locals are used after one.
    FavoritesRepository *favorites = m_favorites;
    const QString profileId = m_profileId;
    // Without a store or a profile the answer is an empty last page.
    if (!favorites || profileId.isEmpty())
        co_return PaginationResult<MovieItem>{.items = {}, .hasMore = false, .totalCount = 0};
    const std::vector<Movie> rows = co_await favorites->getFavoriteMovies(profileId, pageSize, page * pageSize);
    const qint64 total = co_await favorites->getFavoriteMoviesCount(profileId);
    PaginationResult<MovieItem> result;
    for (const Movie &row : rows) {
        MovieItem item = CatalogRowConversions::movieItemFromDb(row);
        item.isFavorite = true;
        result.items.append(item);
    }
    // With 65 favourites and pages of 30, page 0 gives 30 < 65 and page 1 gives 60 < 65, but page
    // 2 gives 90 and ends the list. The cast widens the product before it could overflow an int.
    result.hasMore = qint64(page + 1) * pageSize < total;
    result.totalCount = int(total);
    co_return result;
}

const Provider<FavoriteMovieItemsNotifier> favoriteMovieItemsPaginatedProvider([](ProviderRef &ref) {
    ProviderContainer *container = &ref.container();
    auto notifier = makePaginatedNotifier<FavoriteMovieItemsNotifier>(serviceLocator().tryGet<FavoritesRepository>(),
                                                                      container->read(activeProfileIdProvider)->value().toString());
    // A profile switch builds the list anew, once the switch has been announced to everyone.
    auto watch = std::make_shared<ProviderWatch<ValueHolder>>(
        *container, activeProfileIdProvider, &ValueHolder::valueChanged, [container, target = notifier.get()] {
            // The notifier is the context object, so Qt drops the queued call if it is destroyed
            // first; the closure itself needs only the container.
            QMetaObject::invokeMethod(target, [container] { container->invalidate(favoriteMovieItemsPaginatedProvider); }, Qt::QueuedConnection);
        });
    ref.onDispose([watch]() mutable { watch.reset(); });
    return notifier;
});
