/*
 * Serves pages and counts of a profile's series, with or without a search text. Without one, the
 * filter, order and page bounds go into a single SQL clause and the database cuts the page. With
 * one, the candidate source gives matching rows, a ranking puts their positions in order, and the
 * page is cut from those positions in memory. Listing and counting take the same group filters, so
 * a page and its total describe the same selection.
 */
#include "features/playlist/data/series/series_repository.h"

#include "core/providers/run_off_main_isolate.h"
#include "features/playlist/data/queries/catalog_reads.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/queries/ranked_page.h"
#include "features/playlist/data/queries/title_candidate_ranking.h"

namespace {

// Each order ends in the id, so rows with equal names, dates or ratings keep one fixed order and
// consecutive LIMIT/OFFSET pages neither repeat nor skip them.
QString orderOf(std::optional<ChannelSortOption> sort)
{
    switch (sort.value_or(ChannelSortOption::original)) {
    case ChannelSortOption::alphabetical: return QStringLiteral(" ORDER BY name ASC, id ASC");
    case ChannelSortOption::recentlyAdded: return QStringLiteral(" ORDER BY added_at DESC, id DESC");
    case ChannelSortOption::releaseDate: return QStringLiteral(" ORDER BY release_date DESC, added_at DESC, id DESC");
    case ChannelSortOption::rating: return QStringLiteral(" ORDER BY rating DESC, added_at DESC, id DESC");
    case ChannelSortOption::group: return QStringLiteral(" ORDER BY group_title ASC, name ASC, id ASC");
    case ChannelSortOption::original: return QStringLiteral(" ORDER BY id ASC");
    }
    return {};
}

// The marks are positional, so values must enter `params` in the order the text names them:
// profile, group, excluded groups, limit, offset. Moving a fragment means moving its values too.
QString pageClause(const SeriesListRequest &request, SqlParams &params)
{
    params.push_back(request.profileId);
    QString clause = QStringLiteral("WHERE profile_id = ?");
    clause += CatalogSql::andEquals(QStringLiteral("group_title"), request.group, params);
    clause += CatalogSql::andNotIn(QStringLiteral("group_title"), request.excludedGroups, params);
    clause += orderOf(request.sort) + QStringLiteral(" LIMIT ? OFFSET ?");
    params.emplace_back(qint64(request.limit));
    params.emplace_back(qint64(request.offset));
    return clause;
}

} // namespace

QCoro::Task<std::vector<SeriesData>> SeriesRepository::getSeriesPaginated(SeriesListRequest request)
{
    if (request.search.isEmpty()) {
        SqlParams params;
        const QString clause = pageClause(request, params);
        // The clause and its values are captured by copy, so the job refers to nothing in this
        // coroutine's frame.
        auto job = [clause, params](DbSession &s) { return s.select<SeriesTable>(clause, params); };
        co_return co_await m_db.read(std::move(job));
    }

    const CatalogSearchTerms::Window window = CatalogSearchTerms::Window::of(request.limit, request.offset);
    const TitleSearchFilter filter{request.profileId, request.group, request.excludedGroups};
    const std::vector<SeriesData> rows = co_await m_textCandidates.candidates(filter, request.search, window);
    if (rows.empty())
        co_return std::vector<SeriesData>();

    // A search without a chosen sort ranks with the alphabetical option, while the plain listing
    // above falls back to id order.
    TitleCandidateRankingInput input{.query = request.search, .sort = request.sort.value_or(ChannelSortOption::alphabetical), .window = window.window};
    input.setCandidates(rows);
    const int size = int(rows.size());
    // The result holds positions in `rows`, not series ids, so `rows` must keep its order until
    // the page is built.
    const QList<int> ranked = co_await runOffMainIsolate(rankedSeriesCandidates, std::move(input), QStringLiteral("series-fuzzy-ranking"), size);
    std::vector<SeriesData> page;
    // With positions 2, 0, 1 and an offset of 0, the page begins with `rows[2]`, then `rows[0]`.
    for (const int position : windowPage(ranked, request.offset, window.window))
        page.push_back(rows[size_t(position)]);
    co_return page;
}

QCoro::Task<qint64> SeriesRepository::getSeriesCount(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search)
{
    const TitleSearchFilter filter{profileId, group, excludedGroups};
    if (!search.isEmpty())
        co_return co_await m_textCandidates.count(filter, search);
    // The profile id answers the first mark; the group values follow it.
    SqlParams params{profileId};
    QString sql = QStringLiteral("SELECT COUNT(id) FROM series WHERE profile_id = ?");
    sql += CatalogSql::andEquals(QStringLiteral("group_title"), group, params);
    sql += CatalogSql::andNotIn(QStringLiteral("group_title"), excludedGroups, params);
    co_return co_await CatalogReads::count(m_db, std::move(sql), std::move(params));
}
