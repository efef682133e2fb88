#pragma once

// The favourite mark of a catalogue series. It is kept on the series' local mirror row, made when the
// series is first marked, and read back by the series' TMDB id or title, which the favourites store
// matches against the ids it derived from that row; a series that has no mirror row here is kept under
// that id itself.
#include "features/catalog_v2/domain/catalog_v2_views.h"

#include <QCoro/QCoroTask>

class CatalogSeriesMirror;
class FavoritesRepository;

class CatalogV2FavoriteController {
public:
    CatalogV2FavoriteController(CatalogSeriesMirror &mirror, FavoritesRepository &favorites) : m_mirror(mirror), m_favorites(favorites) {}

    // Fails as the favourites store does for a backend profile id that names no local profile.
    QCoro::Task<bool> isSeriesFavorite(CatalogV2SeriesView series);
    // The new state: true when the series is now a favourite. A series that cannot be mirrored here (its
    // source is not on this device) is marked under `favoriteId`. Fails when the favourites store does.
    QCoro::Task<bool> toggleSeries(CatalogV2SeriesView series);

    // "tmdb:" and the TMDB id when the series has one, else "name:" and its title.
    static QString favoriteId(const CatalogV2SeriesView &series);

private:
    CatalogSeriesMirror &m_mirror;
    FavoritesRepository &m_favorites;
};
