#include "features/catalog_v2/domain/catalog_v2_series_items.h"

#include "core/utils/text_spaces.h"

CatalogV2SeriesView catalogV2SeriesViewFromItem(const CatalogV2Item &item, const QString &backendProfileId)
{
    const auto trimmed = [](const std::optional<QString> &text) { return text ? TextSpaces::trimmed(*text) : QString(); };
    const CatalogV2ItemMetadata &metadata = item.metadata;
    const std::optional<qint64> tmdbId = metadata.tmdbId ? metadata.tmdbId : item.tmdbId;
    CatalogV2SeriesView view;
    view.id = item.stableNumericId();
    view.catalogProfileId = backendProfileId;
    view.catalogItemId = item.id;
    view.title = item.title;
    view.groupTitle = trimmed(item.categoryName);
    view.catalogStreamId = trimmed(item.primaryStreamId());
    view.catalogSourceId = TextSpaces::trimmed(item.source.id);
    view.poster = trimmed(item.posterUrl);
    view.tmdbId = tmdbId ? std::optional<QString>(QString::number(*tmdbId)) : std::nullopt;
    view.titleEn = item.titleEn;
    view.overview = metadata.overview ? metadata.overview : item.overview;
    view.backdropUrl = metadata.backdropUrl ? metadata.backdropUrl : item.backdropUrl;
    view.logoUrl = metadata.logoUrl ? metadata.logoUrl : item.logoUrl;
    view.rating = metadata.rating ? metadata.rating : item.rating;
    view.trailerKey = item.trailerKey;
    view.streams = item.streams;
    return view;
}
