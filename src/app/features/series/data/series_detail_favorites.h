#pragma once

// The "My list" mark of the series a detail page opened. A series mirrored from the server catalogue is
// marked through the catalogue's favourite controller, which keeps it on the mirror row and reads it
// back by TMDB id or title, so that a mark made elsewhere for the same catalogue series shows; a series
// of the user's own sources is marked by its row id under the active profile.
#include "core/database/tables/series_table.h"

#include <QCoro/QCoroTask>

class CatalogV2FavoriteController;
class FavoritesRepository;

class SeriesDetailFavorites {
public:
    // `catalog` is null where no server catalogue is set up; every row is then marked by its id.
    SeriesDetailFavorites(FavoritesRepository &favorites, CatalogV2FavoriteController *catalog)
        : m_favorites(favorites), m_catalog(catalog)
    {
    }

    QCoro::Task<bool> isFavorite(SeriesData series, QString activeProfileId);
    // The new state. Fails as the store's write does, which may have been done in part.
    QCoro::Task<bool> toggle(SeriesData series, QString activeProfileId);

private:
    FavoritesRepository &m_favorites;
    CatalogV2FavoriteController *m_catalog;
};
