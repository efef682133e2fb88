/*
 * Reads the local candidates of each kind, ranks them and returns items in ranked order. Channels
 * rank to ids and need a second read for their whole rows, while movies and series rank to
 * positions in the candidate vector, so that vector has to stay unchanged until the items are
 * picked.
 */
#include "features/search/providers/search_local_titles.h"

namespace SearchLocalTitles {

namespace {

// The candidate rows of the search and the positions of those shown.
template<typename Row, typename Candidates>
QCoro::Task<std::pair<std::vector<Row>, QList<int>>> shownTitles(Candidates &candidates, TitleSearchFilter filter, SearchTitleCandidatesInput input)
{
    const QString query = input.search.query;
    std::vector<Row> rows = co_await candidates.candidates(std::move(filter), query, CatalogSearchTerms::Window::of(-1, 0));
    if (rows.empty())
        co_return std::pair<std::vector<Row>, QList<int>>();
    // The ranking gets its candidates before input is moved into it; rows is kept here because the
    // returned positions index into it.
    input.search.setCandidates(rows);
    const QList<int> shown = co_await rankSearchTitleCandidates(std::move(input));
    co_return std::pair(std::move(rows), shown);
}

} // namespace

QCoro::Task<QList<Channel>> channels(LiveChannelTextSearch &search, qint64 profileId, SearchLiveRankingInput input)
{
    // The request takes copies of the groups and the query, since input is still needed whole for
    // the ranking.
    LiveChannelSearchRequest request{.hiddenGroups = input.hiddenGroups, .profileId = profileId, .search = input.query};
    input.candidates = co_await search.candidates(std::move(request));
    // Without candidates neither the ranking nor the second read runs.
    if (input.candidates.empty())
        co_return QList<Channel>();
    const QList<qint64> shown = co_await rankSearchLive(std::move(input));
    co_return co_await search.channelsInOrder(shown);
}

QCoro::Task<QList<MovieItem>> movies(MovieTextSearch &search, TitleSearchFilter filter, SearchTitleCandidatesInput input)
{
    input.isSeries = false;
    const auto [rows, shown] = co_await shownTitles<Movie>(search.candidates(), std::move(filter), std::move(input));
    co_return MovieTextSearch::itemsAt(rows, shown);
}

QCoro::Task<QList<SeriesData>> series(SeriesTextCandidates &candidates, TitleSearchFilter filter, SearchTitleCandidatesInput input)
{
    input.isSeries = true;
    const auto [rows, shown] = co_await shownTitles<SeriesData>(candidates, std::move(filter), std::move(input));
    QList<SeriesData> items;
    items.reserve(shown.size());
    // Positions come in display order: shown {2, 0} gives rows[2] and then rows[0].
    for (const int position : shown)
        items.append(rows[size_t(position)]);
    co_return items;
}

} // namespace SearchLocalTitles
