#include "features/catalog_v2/domain/catalog_v2_series_items.h"

#include "core/utils/text_spaces.h"

CatalogV2SeriesView catalogV2SeriesViewFromItem(const CatalogV2Item &item, const QString &backendProfileId)
{
    const auto trimmed = [](const std::optional<QString> &text) { return text ? TextSpaces::trimmed(*text) : QString(); };
    return CatalogV2SeriesView{item.stableNumericId(),
                               backendProfileId,
                               item.id,
                               item.title,
                               trimmed(item.categoryName),
                               trimmed(item.primaryStreamId()),
                               TextSpaces::trimmed(item.source.id),
                               trimmed(item.posterUrl)};
}
