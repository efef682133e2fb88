/*
 * Searches movies in two steps: the database yields candidate rows, then a ranking off the main
 * thread returns positions into those rows. Only the positions on the requested page are turned
 * into items.
 */
#include "features/playlist/data/queries/movie_text_search.h"

#include "core/providers/run_off_main_isolate.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/ranked_page.h"
#include "features/playlist/data/queries/title_candidate_ranking.h"

QCoro::Task<QList<MovieItem>> MovieTextSearch::search(MovieSearchRequest request)
{
    const CatalogSearchTerms::Window window = CatalogSearchTerms::Window::of(request.limit, request.offset);
    const TitleSearchFilter filter{request.profileId, request.group, request.hiddenGroups};
    const std::vector<Movie> rows = co_await m_candidates.candidates(filter, request.search, window);
    if (rows.empty())
        co_return QList<MovieItem>();

    TitleCandidateRankingInput input{.query = request.search, .sort = request.sort, .window = window.window};
    input.setCandidates(rows);
    const int size = int(rows.size());
    const QList<int> ranked = co_await runOffMainIsolate(rankedMovieCandidates, std::move(input), QStringLiteral("movie-fuzzy-ranking"), size);
    // The window counts from the start of the ranking, not from the offset: offset 30 with window
    // 60 gives the ranked entries 30 to 59.
    co_return itemsAt(rows, windowPage(ranked, request.offset, window.window));
}

// The positions must come from a ranking of these same rows, as the index is not checked.
QList<MovieItem> MovieTextSearch::itemsAt(const std::vector<Movie> &rows, const QList<int> &positions)
{
    QList<MovieItem> items;
    items.reserve(positions.size());
    for (const int position : positions)
        items.append(CatalogRowConversions::movieItemFromDb(rows[size_t(position)]));
    return items;
}
