#pragma once

// The films of the server catalogue as the movies tab and the search read them: whether the catalogue
// answers, its film categories and pages of films for a backend profile.
#include "domain/movies/movie_item.h"
#include "features/catalog_v2/data/catalog_v2_lists.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/domain/search_server_catalog.h"

#include <QStringList>

#include <QCoro/QCoroTask>

class CatalogV2MovieRepository {
public:
    virtual ~CatalogV2MovieRepository() = default;

    virtual QCoro::Task<bool> isAvailable() = 0;
    virtual QCoro::Task<QStringList> listMovieGroups(QString backendProfileId) = 0;
    // Items carry their catalogue item id and catalogue profile id; errors reach the caller.
    virtual QCoro::Task<CatalogPage<MovieItem>> listMovies(CatalogListRequest request) = 0;
};

class CatalogV2RepositoryMovies final : public CatalogV2MovieRepository, public SearchMovieCatalog {
public:
    explicit CatalogV2RepositoryMovies(CatalogV2Repository &catalog) : m_catalog(catalog) {}

    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<QStringList> listMovieGroups(QString backendProfileId) override;
    QCoro::Task<bool> isSearchRelevanceEnabled() override;
    // The catalogue's errors reach the caller unchanged.
    QCoro::Task<CatalogPage<MovieItem>> listMovies(CatalogListRequest request) override;

private:
    CatalogV2Repository &m_catalog;
};
