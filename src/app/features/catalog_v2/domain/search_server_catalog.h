#pragma once

// What the global search asks of the backend's server catalogue: relevance and paged searches of movies
// and series, and the mirroring of its items into local rows. The search uses these when the container
// holds an implementation and searches locally otherwise.
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "domain/movies/movie_item.h"
#include "features/catalog_v2/data/catalog_v2_lists.h"
#include "features/catalog_v2/domain/catalog_v2_views.h"

#include <QSet>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

struct CatalogSeriesMirrorResult {
    CatalogV2SeriesView view{};
    std::optional<SeriesData> series{};
    QString error{};
};

class SearchMovieCatalog {
public:
    virtual ~SearchMovieCatalog() = default;
    virtual QCoro::Task<bool> isAvailable() = 0;
    virtual QCoro::Task<bool> isSearchRelevanceEnabled() = 0;
    // Items carry their catalogue item id and catalogue profile id.
    virtual QCoro::Task<CatalogPage<MovieItem>> listMovies(CatalogListRequest request) = 0;
};

class SearchSeriesCatalog {
public:
    virtual ~SearchSeriesCatalog() = default;
    virtual QCoro::Task<bool> isAvailable() = 0;
    virtual QCoro::Task<bool> isSearchRelevanceEnabled() = 0;
    virtual QCoro::Task<CatalogPage<CatalogV2SeriesView>> listSeries(CatalogListRequest request) = 0;
};

class SearchCatalogMirror {
public:
    virtual ~SearchCatalogMirror() = default;
    // The local row that mirrors a movie of the server catalogue.
    virtual QCoro::Task<Movie> ensureMovieMirror(MovieItem item) = 0;
    // One result per view, in order; one transaction, after every earlier series mirror call.
    virtual QCoro::Task<QList<CatalogSeriesMirrorResult>> ensureSeriesMirrors(QList<CatalogV2SeriesView> views) = 0;
};

// The services above as the container holds them; any may be absent.
struct SearchServerCatalog {
    SearchMovieCatalog *movies = nullptr;
    SearchSeriesCatalog *series = nullptr;
    SearchCatalogMirror *mirror = nullptr;
};

// An answer 503 whose body is a map with "code" "CATALOG_RELEVANCE_UNAVAILABLE".
bool isCatalogRelevanceUnavailable(const std::exception_ptr &error);
