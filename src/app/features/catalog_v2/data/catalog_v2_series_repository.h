#pragma once

// The series of the server catalogue as the series tab and the search read them: whether the catalogue
// answers, its series categories and pages of series for a backend profile.
#include "features/catalog_v2/data/catalog_v2_lists.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"
#include "features/catalog_v2/domain/search_server_catalog.h"

#include <QStringList>

#include <QCoro/QCoroTask>

class CatalogV2SeriesRepository {
public:
    virtual ~CatalogV2SeriesRepository() = default;

    virtual QCoro::Task<bool> isAvailable() = 0;
    virtual QCoro::Task<QStringList> listSeriesGroups(QString backendProfileId) = 0;
    // The catalogue's errors reach the caller unchanged.
    virtual QCoro::Task<CatalogPage<CatalogV2SeriesView>> listSeries(CatalogListRequest request) = 0;
};

class CatalogV2RepositorySeries final : public CatalogV2SeriesRepository, public SearchSeriesCatalog {
public:
    explicit CatalogV2RepositorySeries(CatalogV2Repository &catalog) : m_catalog(catalog) {}

    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<QStringList> listSeriesGroups(QString backendProfileId) override;
    QCoro::Task<bool> isSearchRelevanceEnabled() override;
    // The catalogue's errors reach the caller unchanged.
    QCoro::Task<CatalogPage<CatalogV2SeriesView>> listSeries(CatalogListRequest request) override;

private:
    CatalogV2Repository &m_catalog;
};
