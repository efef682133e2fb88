#pragma once

// The series of the server catalogue as the series tab reads them: whether the catalogue answers, and
// its series categories for a backend profile.
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include <QStringList>

#include <QCoro/QCoroTask>

class CatalogV2SeriesRepository {
public:
    virtual ~CatalogV2SeriesRepository() = default;

    virtual QCoro::Task<bool> isAvailable() = 0;
    virtual QCoro::Task<QStringList> listSeriesGroups(QString backendProfileId) = 0;
};

class CatalogV2RepositorySeries final : public CatalogV2SeriesRepository {
public:
    explicit CatalogV2RepositorySeries(CatalogV2Repository &catalog) : m_catalog(catalog) {}

    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<QStringList> listSeriesGroups(QString backendProfileId) override;

private:
    CatalogV2Repository &m_catalog;
};
