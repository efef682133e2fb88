/*
 * Fills a movie field by field from one catalogue item, with no lookup and no write. Where the
 * metadata block and the item both carry a value, the metadata wins and the item's own value is
 * the fallback, decided separately for each field.
 */
#include "features/favorites/data/catalog/catalog_favorite_movie_item.h"

#include "core/utils/text_spaces.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"

MovieItem catalogFavoriteMovieItem(const CatalogV2Item &item, const QString &backendProfileId)
{
    const CatalogV2ItemMetadata &metadata = item.metadata;
    const std::optional<qint64> tmdbId = metadata.tmdbId ? metadata.tmdbId : item.tmdbId;
    const std::optional<QString> streamId = item.primaryStreamId();
    MovieItem movie;
    movie.id = item.stableNumericId();
    movie.name = item.title;
    movie.streamUrl =
        streamId ? CatalogV2Ids::catalogV2StreamUrl(*streamId) : QStringLiteral("catalog-v2://") + item.id;
    movie.group = TextSpaces::trimmed(item.categoryName.value_or(QString()));
    movie.logo = metadata.logoUrl ? metadata.logoUrl : item.logoUrl;
    // The item holds the id as a number and the movie holds it as text: 603 becomes "603", and a
    // missing id stays null instead of turning into "0".
    movie.tmdbId = tmdbId ? std::optional<QString>(QString::number(*tmdbId)) : std::nullopt;
    movie.overview = metadata.overview ? metadata.overview : item.overview;
    movie.posterPath = metadata.posterUrl ? metadata.posterUrl : item.posterUrl;
    movie.backdropPath = metadata.backdropUrl ? metadata.backdropUrl : item.backdropUrl;
    movie.releaseDate = metadata.releaseDate ? metadata.releaseDate : item.releaseDate;
    movie.rating = metadata.rating ? metadata.rating : item.rating;
    movie.stableItemId = item.id;
    movie.catalogV2ProfileId = backendProfileId;
    movie.catalogV2StreamId = streamId;
    // An empty source id is stored as null, so absence has one form here.
    movie.catalogV2SourceId = item.source.id.isEmpty() ? std::nullopt : std::optional<QString>(item.source.id);
    return movie;
}
