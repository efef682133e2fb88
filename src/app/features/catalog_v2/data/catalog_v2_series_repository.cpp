/*
 * Reads series from the catalogue client through the shared list helpers, fixing the content type
 * to series.
 */
#include "features/catalog_v2/data/catalog_v2_series_repository.h"

#include "features/catalog_v2/domain/catalog_v2_series_items.h"

QCoro::Task<bool> CatalogV2RepositorySeries::isAvailable()
{
    co_return co_await m_catalog.isCatalogAvailable();
}

QCoro::Task<QStringList> CatalogV2RepositorySeries::listSeriesGroups(QString backendProfileId)
{
    return CatalogV2Lists::listGroups(m_catalog, std::move(backendProfileId), CatalogV2ContentType::series);
}

QCoro::Task<bool> CatalogV2RepositorySeries::isSearchRelevanceEnabled()
{
    return m_catalog.isSearchRelevanceEnabled();
}

QCoro::Task<CatalogPage<CatalogV2SeriesView>> CatalogV2RepositorySeries::listSeries(CatalogListRequest request)
{
    // Copied before the request is moved into the list call: the views built after the answer
    // still need the profile id, and the lambda refers to this copy.
    const QString profileId = request.backendProfileId;
    const CatalogV2ItemsPage answer = co_await CatalogV2Lists::listItems(m_catalog, std::move(request), CatalogV2ContentType::series);
    co_return CatalogV2Lists::page<CatalogV2SeriesView>(answer, [&profileId](const CatalogV2Item &item) { return catalogV2SeriesViewFromItem(item, profileId); });
}
