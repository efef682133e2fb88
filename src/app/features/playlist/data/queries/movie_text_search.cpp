#include "features/playlist/data/queries/movie_text_search.h"

#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/playlist/data/queries/movie_search_dedupe.h"
#include "features/playlist/data/queries/ranked_page.h"

namespace {

constexpr double kMissingRating = -1.0;

} // namespace

QCoro::Task<QList<MovieItem>> MovieTextSearch::search(MovieSearchRequest request)
{
    const CatalogSearchTerms::Window window = CatalogSearchTerms::Window::of(request.limit, request.offset);
    const TitleSearchFilter filter{request.profileId, request.group, request.hiddenGroups};
    const std::vector<Movie> rows = co_await m_candidates.candidates(filter, request.search, window);
    if (rows.empty())
        co_return QList<MovieItem>();

    QList<MovieItem> items;
    items.reserve(qsizetype(rows.size()));
    LiveChannelFuzzyRankingInput input;
    input.query = request.search;
    input.sortOption = request.sort;
    input.window = window.window;
    input.addedTimes.emplace();
    input.ratings.emplace();
    input.tmdbTitles.emplace();
    for (const Movie &row : rows) {
        items.append(CatalogRowConversions::movieItemFromDb(row));
        input.names.append(row.name);
        input.groups.append(row.group);
        input.addedTimes->append(row.addedAt);
        input.ratings->append(row.rating.value_or(kMissingRating));
        input.tmdbTitles->append(row.tmdbTitle.value_or(QString()));
    }
    const QList<int> ranked = co_await rankCandidatesByFuzzyScore(std::move(input), QStringLiteral("movie-fuzzy-ranking"));
    co_return windowPage(MovieSearchDedupe::deduplicated(atPositions(std::move(items), ranked)), request.offset, window.window);
}
