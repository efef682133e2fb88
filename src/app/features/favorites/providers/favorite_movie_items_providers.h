#pragma once

// The active profile's favourite films in pages of 30, newest first, for the "My list" grid of the
// movies tab. Built anew on a profile switch and after a favourite was added or removed.
#include "core/providers/paginated_notifier.h"
#include "core/providers/provider.h"
#include "features/movies/domain/movie_item.h"

class FavoritesRepository;

class FavoriteMovieItemsNotifier : public PaginatedNotifier<MovieItem> {
    Q_OBJECT

public:
    FavoriteMovieItemsNotifier(FavoritesRepository *favorites, QString profileId, QObject *parent = nullptr);

    const QList<MovieItem> &items() const { return state().items; }

protected:
    QCoro::Task<PaginationResult<MovieItem>> fetchPage(int page, int pageSize) override;

private:
    FavoritesRepository *m_favorites;
    QString m_profileId;
};

extern const Provider<FavoriteMovieItemsNotifier> favoriteMovieItemsPaginatedProvider;
