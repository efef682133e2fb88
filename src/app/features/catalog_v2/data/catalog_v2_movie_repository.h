#pragma once

// The films of the server catalogue as the movies tab reads them: whether the catalogue answers, and
// its film categories for a backend profile.
#include "features/catalog_v2/data/catalog_v2_repository.h"

#include <QStringList>

#include <QCoro/QCoroTask>

class CatalogV2MovieRepository {
public:
    virtual ~CatalogV2MovieRepository() = default;

    virtual QCoro::Task<bool> isAvailable() = 0;
    virtual QCoro::Task<QStringList> listMovieGroups(QString backendProfileId) = 0;
};

class CatalogV2RepositoryMovies final : public CatalogV2MovieRepository {
public:
    explicit CatalogV2RepositoryMovies(CatalogV2Repository &catalog) : m_catalog(catalog) {}

    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<QStringList> listMovieGroups(QString backendProfileId) override;

private:
    CatalogV2Repository &m_catalog;
};
