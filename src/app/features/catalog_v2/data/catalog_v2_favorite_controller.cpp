/*
 * Answers whether a catalogue series is a favourite and switches that state. The check asks the
 * favourites under a text id built from the series itself, while the toggle first makes sure of a
 * mirrored row and passes that row's number, name and profile on.
 */
#include "features/catalog_v2/data/catalog_v2_favorite_controller.h"

#include "core/utils/text_spaces.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/favorites/data/favorites_repository.h"

namespace {

const QString kSeriesType = QStringLiteral("SERIES");

} // namespace

QString CatalogV2FavoriteController::favoriteId(const CatalogV2SeriesView &series)
{
    // A TMDB id wins over the title: " 42 " gives "tmdb:42", while a missing or blank one gives
    // "name:" and the trimmed title.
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
    const SeriesData row = co_await m_mirror.ensureSeriesMirror(std::move(series));
    co_return co_await m_favorites.toggleFavorite(QString::number(row.id), row.name, kSeriesType, QString::number(row.profileId));
}
