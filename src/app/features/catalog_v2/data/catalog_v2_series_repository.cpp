#include "features/catalog_v2/data/catalog_v2_series_repository.h"

QCoro::Task<bool> CatalogV2RepositorySeries::isAvailable()
{
    co_return co_await m_catalog.isCatalogAvailable();
}

QCoro::Task<QStringList> CatalogV2RepositorySeries::listSeriesGroups(QString backendProfileId)
{
    const QList<CatalogV2Category> categories = co_await m_catalog.listCategories(std::move(backendProfileId), CatalogV2ContentType::series);
    QStringList names;
    for (const CatalogV2Category &category : categories)
        if (!category.name.trimmed().isEmpty() && !names.contains(category.name))
            names.append(category.name);
    co_return names;
}
