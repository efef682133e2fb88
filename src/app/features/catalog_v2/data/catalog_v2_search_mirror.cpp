/*
 * Passes the search's requests for local rows on to the film mirror and the series mirror.
 */
#include "features/catalog_v2/data/catalog_v2_search_mirror.h"

#include "core/errors/error_description.h"

QCoro::Task<Movie> CatalogV2SearchMirror::ensureMovieMirror(MovieItem item)
{
    co_return co_await m_movies.ensureMovieMirror(std::move(item));
}

QCoro::Task<QList<CatalogSeriesMirrorResult>> CatalogV2SearchMirror::ensureSeriesMirrors(QList<CatalogV2SeriesView> views)
{
    const QList<CatalogSeriesMirrorOutcome> outcomes = co_await m_series.ensureSeriesMirrors(std::move(views));
    QList<CatalogSeriesMirrorResult> results;
    // A failed series keeps its place in the results with its error as text; an empty text means
    // no error.
    for (const CatalogSeriesMirrorOutcome &outcome : outcomes)
        results.append({outcome.view, outcome.row, outcome.error ? ErrorDescription(outcome.error).text : QString()});
    co_return results;
}
