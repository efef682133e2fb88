/*
 * Serves the series list page by page, together with its total. Without a search text, SQL does
 * the filtering, sorting and paging. With one, a window of text candidates is read first, ranked
 * by fuzzy score, freed of repeated TMDB ids and only then cut to the requested page. The count
 * branches on the search text in the same way.
 */
#include "features/series/data/series_repository.h"

#include "features/playlist/data/queries/catalog_reads.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/playlist/data/queries/ranked_page.h"
#include "features/playlist/data/queries/title_text_candidates.h"
#include "features/series/domain/series_tab_rules.h"

namespace {

// Stands in for no rating and lies below 0, so an unrated series differs from one rated 0.
constexpr double kMissingRating = -1.0;

// Every order ends with the id, which makes it total: rows with equal names or dates keep their
// places, so consecutive pages neither repeat nor skip them as long as the table is unchanged.
// SQLite counts NULL as the smallest value, so the descending orders put rows without a date or
// rating last.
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

// The best ranked row of each TMDB id stays, and rows without an id are all kept. Ids 5, none, 5,
// 7, none leave the first, second, fourth and fifth row.
QList<SeriesData> firstOfEachTmdbId(const QList<SeriesData> &ranked)
{
    QList<SeriesData> kept;
    QSet<QString> seen;
    for (const SeriesData &series : ranked) {
        const QString id = SeriesTabRules::normalizedTmdbId(series.tmdbId);
        if (!id.isEmpty()) {
            if (seen.contains(id))
                continue;
            seen.insert(id);
        }
        kept.append(series);
    }
    return kept;
}

// Values are bound by position, so they must be added to `params` in the order in which their
// placeholders appear in the clause: profile, group, excluded groups, limit, offset.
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
        auto job = [clause, params](DbSession &s) { return s.select<SeriesTable>(clause, params); };
        co_return co_await m_db.read(std::move(job));
    }

    const CatalogSearchTerms::Window window = CatalogSearchTerms::Window::of(request.limit, request.offset);
    SeriesTextCandidates candidates(m_db, TitleSearchTable::series());
    const TitleSearchFilter filter{request.profileId, request.group, request.excludedGroups};
    const std::vector<SeriesData> rows = co_await candidates.candidates(filter, request.search, window);
    if (rows.empty())
        co_return std::vector<SeriesData>();

    QList<SeriesData> items(rows.cbegin(), rows.cend());
    LiveChannelFuzzyRankingInput input;
    input.query = request.search;
    // A search without a chosen order uses the alphabetical option, while the plain list falls
    // back to id order.
    input.sortOption = request.sort.value_or(ChannelSortOption::alphabetical);
    input.window = window.window;
    input.addedTimes.emplace();
    input.releaseTimes.emplace();
    input.ratings.emplace();
    input.tmdbTitles.emplace();
    // The lists are parallel: entry i of each describes row i, and the ranking gives back such
    // positions. Each row must therefore add exactly one entry to every list, which is why missing
    // values get a substitute instead of being skipped.
    for (const SeriesData &row : rows) {
        input.names.append(row.name);
        input.groups.append(row.groupTitle);
        input.addedTimes->append(row.addedAt);
        input.releaseTimes->append(row.releaseDate.value_or(row.addedAt));
        input.ratings->append(row.rating.value_or(kMissingRating));
        input.tmdbTitles->append(row.tmdbTitle.value_or(QString()));
    }
    const QList<int> ranked = co_await rankCandidatesByFuzzyScore(std::move(input), QStringLiteral("series-fuzzy-ranking"));
    // Repeats are removed before the page is cut, so they take up no places on it and a series
    // shown on one page does not return on the next through a second row.
    const QList<SeriesData> page = windowPage(firstOfEachTmdbId(atPositions(items, ranked)), request.offset, window.window);
    co_return std::vector<SeriesData>(page.cbegin(), page.cend());
}

QCoro::Task<qint64> SeriesRepository::getSeriesCount(QSet<QString> excludedGroups, QString group, qint64 profileId, QString search)
{
    const TitleSearchFilter filter{profileId, group, excludedGroups};
    if (!search.isEmpty()) {
        SeriesTextCandidates candidates(m_db, TitleSearchTable::series());
        co_return co_await candidates.count(filter, search);
    }
    // These are the conditions of `pageClause` without order and limit, so the total fits the list
    // shown without a search; change both together.
    SqlParams params{profileId};
    QString sql = QStringLiteral("SELECT COUNT(id) FROM series WHERE profile_id = ?");
    sql += CatalogSql::andEquals(QStringLiteral("group_title"), group, params);
    sql += CatalogSql::andNotIn(QStringLiteral("group_title"), excludedGroups, params);
    co_return co_await CatalogReads::count(m_db, std::move(sql), std::move(params));
}
