#include "features/catalog_v2/domain/catalog_v2_series_items.h"

#include "core/utils/iso_time.h"
#include "core/utils/text_spaces.h"
#include "features/catalog_v2/domain/catalog_v2_item_values.h"

CatalogV2SeriesView catalogV2SeriesViewFromItem(const CatalogV2Item &item, const QString &backendProfileId)
{
    const CatalogV2ItemMetadata &metadata = item.metadata;
    CatalogV2SeriesView view;
    view.id = item.stableNumericId();
    view.catalogProfileId = backendProfileId;
    view.catalogItemId = item.id;
    view.title = item.title;
    view.groupTitle = CatalogV2ItemValues::group(item);
    view.catalogStreamId = CatalogV2ItemValues::primaryStreamId(item).value_or(QString());
    view.catalogSourceId = TextSpaces::trimmed(CatalogV2ItemValues::sourceId(item));
    view.poster = TextSpaces::trimmed((metadata.posterUrl ? metadata.posterUrl : item.posterUrl).value_or(QString()));
    view.tmdbId = CatalogV2ItemValues::tmdbId(item);
    view.titleEn = item.titleEn;
    view.overview = metadata.overview ? metadata.overview : item.overview;
    view.backdropUrl = metadata.backdropUrl ? metadata.backdropUrl : item.backdropUrl;
    view.logoUrl = metadata.logoUrl ? metadata.logoUrl : item.logoUrl;
    view.rating = metadata.rating ? metadata.rating : item.rating;
    view.trailerKey = item.trailerKey;
    const std::optional<QString> releaseDate = metadata.releaseDate ? metadata.releaseDate : item.releaseDate;
    view.releaseDate = releaseDate ? IsoTime::parseToLocal(TextSpaces::trimmed(*releaseDate)) : std::nullopt;
    view.status = item.status;
    view.numberOfSeasons = item.numberOfSeasons;
    view.genres = metadata.genres.isEmpty() ? item.genres : metadata.genres;
    view.cast = item.cast;
    view.networks = item.networks;
    view.secondarySources = item.secondarySources;
    view.streams = item.streams;
    return view;
}
