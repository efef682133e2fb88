/*
 * Both calls first try to read the row as a mirror of a catalogue series; when that works and a
 * catalogue controller is set, the controller handles the mark, otherwise the favourites store
 * does, keyed by row id and item type.
 */
#include "features/series/data/series_detail_favorites.h"

#include "features/catalog_v2/domain/catalog_v2_views.h"
#include "features/favorites/data/catalog/catalog_v2_favorite_controller.h"
#include "features/favorites/data/favorites_repository.h"

namespace {

// Reading and toggling share this value, so both address the same stored mark.
const QString kSeriesItemType = QStringLiteral("SERIES");

} // namespace

QCoro::Task<bool> SeriesDetailFavorites::isFavorite(SeriesData series, QString activeProfileId)
{
    if (m_catalog) {
        if (std::optional<CatalogV2SeriesView> view = catalogV2SeriesViewFromMirror(series))
            co_return co_await m_catalog->isSeriesFavorite(std::move(*view));
    }
    co_return co_await m_favorites.isFavorite(QString::number(series.id), kSeriesItemType, activeProfileId);
}

QCoro::Task<bool> SeriesDetailFavorites::toggle(SeriesData series, QString activeProfileId)
{
    if (m_catalog) {
        if (std::optional<CatalogV2SeriesView> view = catalogV2SeriesViewFromMirror(series))
            co_return co_await m_catalog->toggleSeries(std::move(*view));
    }
    co_return co_await m_favorites.toggleFavorite(QString::number(series.id), series.name, kSeriesItemType, activeProfileId);
}
