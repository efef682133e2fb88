/*
 * Serves film categories and film pages by fixing the content type to movie and passing each call
 * to the shared list helpers or the repository.
 */
#include "features/catalog_v2/data/catalog_v2_movie_repository.h"

#include "features/catalog_v2/domain/catalog_v2_movie_items.h"

QCoro::Task<bool> CatalogV2RepositoryMovies::isAvailable()
{
    co_return co_await m_catalog.isCatalogAvailable();
}

QCoro::Task<QStringList> CatalogV2RepositoryMovies::listMovieGroups(QString backendProfileId)
{
    return CatalogV2Lists::listGroups(m_catalog, std::move(backendProfileId), CatalogV2ContentType::movie);
}

QCoro::Task<bool> CatalogV2RepositoryMovies::isSearchRelevanceEnabled()
{
    return m_catalog.isSearchRelevanceEnabled();
}

QCoro::Task<CatalogPage<MovieItem>> CatalogV2RepositoryMovies::listMovies(CatalogListRequest request)
{
    // Copied before the request is moved away below, because each converted film needs the profile
    // id once the answer is there.
    const QString profileId = request.backendProfileId;
    const CatalogV2ItemsPage answer = co_await CatalogV2Lists::listItems(m_catalog, std::move(request), CatalogV2ContentType::movie);
    co_return CatalogV2Lists::page<MovieItem>(answer, [&profileId](const CatalogV2Item &item) { return catalogV2MovieItemFromItem(item, profileId); });
}
