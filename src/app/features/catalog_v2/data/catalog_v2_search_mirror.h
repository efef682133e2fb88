#pragma once

// The local rows the global search opens its catalogue films and series on, from the catalogue's mirrors.
#include "features/catalog_v2/data/catalog_mirror_service.h"
#include "features/catalog_v2/data/catalog_series_mirror.h"
#include "features/catalog_v2/domain/search_server_catalog.h"

class CatalogV2SearchMirror final : public SearchCatalogMirror {
public:
    CatalogV2SearchMirror(CatalogMirrorService &movies, CatalogSeriesMirror &series) : m_movies(movies), m_series(series) {}

    QCoro::Task<Movie> ensureMovieMirror(MovieItem item) override;
    QCoro::Task<QList<CatalogSeriesMirrorResult>> ensureSeriesMirrors(QList<CatalogV2SeriesView> views) override;

private:
    CatalogMirrorService &m_movies;
    CatalogSeriesMirror &m_series;
};
