/*
 * Asks the server catalogue for one series item and turns the answer into a view that keeps the
 * local row id of the view passed in. A missing catalogue or an exception on the way ends in an
 * empty result, so the caller can go on with the row it has.
 */
#include "features/series/data/catalog_v2_series_item_reader.h"

#include "core/errors/error_description.h"
#include "core/services/diagnostics_service.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_ids.h"
#include "features/catalog_v2/domain/catalog_v2_series_items.h"

namespace {

const QString kLogCategory = QStringLiteral("catalogV2SeriesCatalogItemProvider");
constexpr std::chrono::seconds kFreshFor{300};

} // namespace

QString catalogV2SeriesItemId(const QString &catalogItemId)
{
    // An id that decodes goes out untouched. If 42 does not decode, it goes out as series:42.
    return CatalogV2Ids::decodeCatalogV2Id(catalogItemId) ? catalogItemId : QStringLiteral("series:") + catalogItemId;
}

QCoro::Task<std::optional<CatalogV2SeriesView>> readCatalogV2SeriesItem(CatalogV2Repository *catalog, CatalogV2SeriesView series)
{
    if (!catalog)
        co_return std::nullopt;
    try {
        const CatalogV2Item item = co_await catalog->getItem(series.catalogProfileId, catalogV2SeriesItemId(series.catalogItemId), kFreshFor);
        CatalogV2SeriesView fresh = catalogV2SeriesViewFromItem(item, series.catalogProfileId);
        // The page stays on the series' local row.
        fresh.id = series.id;
        co_return fresh;
    } catch (...) {
        // Only the type name of the error is logged, at debug level, because the page can still be
        // shown without this item.
        diagnostics().debug(kLogCategory, QStringLiteral("Catalog V2 series item unavailable: ") + ErrorDescription(std::current_exception()).typeName);
    }
    co_return std::nullopt;
}
