/*
 * Toggles and reads the favourite mark of a catalogue series. Toggling asks the mirror for a local
 * row first and falls back to the key from `favoriteId` when that throws; reading uses that key
 * alone and does not call the mirror.
 */
#include "features/favorites/data/catalog/catalog_v2_favorite_controller.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/favorites/data/favorites_repository.h"

namespace {

const QString kSeriesType = QStringLiteral("SERIES");
const QString kCategory = QStringLiteral("[CatalogMirror]");

} // namespace

QString CatalogV2FavoriteController::favoriteId(const CatalogV2SeriesView &series)
{
    // Trimmed before the test, so an id of only spaces counts as none and the title is used; "
    // 1399 " gives "tmdb:1399".
    const QString tmdbId = TextSpaces::trimmed(series.tmdbId.value_or(QString()));
    if (!tmdbId.isEmpty())
        return QStringLiteral("tmdb:") + tmdbId;
    return QStringLiteral("name:") + TextSpaces::trimmed(series.title);
}

QCoro::Task<bool> CatalogV2FavoriteController::isSeriesFavorite(CatalogV2SeriesView series)
{
    co_return co_await m_favorites.isFavorite(favoriteId(series), kSeriesType, series.catalogProfileId);
}

QCoro::Task<bool> CatalogV2FavoriteController::toggleSeries(CatalogV2SeriesView series)
{
    // Declared outside the try because co_await is not allowed in a catch handler: the handler
    // only logs, and the fallback runs after it.
    std::optional<SeriesData> row;
    try {
        // The mirror gets a copy to consume, since `series` is still read in the handler and in
        // the fallback.
        CatalogV2SeriesView mirrored = series;
        row = co_await m_mirror.ensureSeriesMirror(std::move(mirrored));
    } catch (...) {
        diagnostics().debug(kCategory, QStringLiteral("Catalog V2 series favourite without a mirror row catalogV2ItemId=%1: %2")
                                           .arg(series.catalogItemId, ErrorDescription(std::current_exception()).text));
    }
    if (row)
        co_return co_await m_favorites.toggleFavorite(QString::number(row->id), row->name, kSeriesType, QString::number(row->profileId));
    // A series of a source this device has not imported has no local row: it is marked under the
    // catalogue's own id, which the catalogue's reads and the favourites' hydration both know.
    co_return co_await m_favorites.toggleFavorite(favoriteId(series), TextSpaces::trimmed(series.title), kSeriesType,
                                                  series.catalogProfileId);
}
