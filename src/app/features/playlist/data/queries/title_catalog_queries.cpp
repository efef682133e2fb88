/*
 * Builds and runs the SQL behind the movie and series lists: pages with each title once, counts,
 * group names and M3U-only pages. TitleCatalogTable holds the names and identity expressions in
 * which the two tables differ, and one template fills them into shared statements. Placeholders
 * are positional, so each helper that adds SQL text also appends its parameters, and the two must
 * be put together in the same order. Counts and group lists are memoised for one write revision,
 * while pages are read from the database on each call.
 */
#include "features/playlist/data/queries/title_catalog_queries.h"

#include "core/concurrency/shared_task.h"
#include "core/services/perf_trace.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/queries/catalog_reads.h"
#include "features/playlist/data/queries/catalog_search_terms.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/queries/group_order_page.h"
#include "features/playlist/data/xtream/xtream_on_demand_catalog.h"
#include "shared/utils/described_version.h"

#include <QSet>

#include <algorithm>

namespace {

// Sets the parts of a memo key apart with a control character, so that spaces or punctuation in a
// group name cannot blur where one part ends.
const QChar kKeySeparator(0x1F);
// Sizes of the bounded home scan, from the requested limit. A limit of 20 reads batches of 160
// rows with a budget of 800; a limit of 10 is raised to 120 and gives 400; a limit of 50 is capped
// at 360 and 1800.
constexpr int kBatchFactor = 8;
constexpr int kBatchMinimum = 120;
constexpr int kBatchMaximum = 360;
constexpr int kBudgetFactor = 40;
constexpr int kBudgetMinimum = 240;
constexpr int kBudgetMaximum = 1800;

} // namespace

TitleCatalogTable TitleCatalogTable::movies()
{
    // NULLIF makes an empty id NULL, which makes the whole 'tmdb:' text NULL, so COALESCE falls
    // back to the row's own id. The two prefixes keep row 42 from being taken for TMDB id 42.
    return {QStringLiteral("movies"), QStringLiteral("movies_fts"), QStringLiteral("m"), QStringLiteral("\"group\""),
            QStringLiteral("COALESCE('tmdb:' || NULLIF(tmdb_id, ''), 'id:' || id)"), QStringLiteral("NULLIF(tmdb_id, '')"),
            QStringLiteral("movieHomeBoundedDedup"), QStringLiteral("tmdb_id")};
}

// Series ids are trimmed before they are compared, so the plain column is not the identity. The
// empty last field tells dedupedPageSql to group by the title key instead.
TitleCatalogTable TitleCatalogTable::series()
{
    return {QStringLiteral("series"), QStringLiteral("series_fts"), QStringLiteral("s"), QStringLiteral("group_title"),
            QStringLiteral("COALESCE('tmdb:' || NULLIF(TRIM(tmdb_id), ''), 'id:' || id)"), QStringLiteral("NULLIF(TRIM(tmdb_id), '')"),
            QStringLiteral("seriesHomeBoundedDedup"), QString()};
}

QString TitleCatalogTable::dedupedOrder(ChannelSortOption sort) const
{
    return orderOf(sort, alias + QLatin1Char('.'));
}

// The home scan reads the bare table without an alias, so its columns take no prefix.
QString TitleCatalogTable::homeOrder(ChannelSortOption sort) const
{
    return orderOf(sort, QString());
}

// Each order ends with the unique id, so rows with equal names, dates or ratings have a fixed
// place and successive OFFSET pages over unchanged data neither repeat nor skip them.
QString TitleCatalogTable::orderOf(ChannelSortOption sort, const QString &a) const
{
    switch (sort) {
    case ChannelSortOption::alphabetical: return QStringLiteral(" ORDER BY %1name ASC, %1id ASC").arg(a);
    case ChannelSortOption::recentlyAdded: return QStringLiteral(" ORDER BY %1added_at DESC, %1id DESC").arg(a);
    case ChannelSortOption::releaseDate: return QStringLiteral(" ORDER BY %1release_date DESC, %1added_at DESC, %1id DESC").arg(a);
    case ChannelSortOption::rating: return QStringLiteral(" ORDER BY %1rating DESC, %1added_at DESC, %1id DESC").arg(a);
    case ChannelSortOption::group: return QStringLiteral(" ORDER BY %1%2 ASC, %1name ASC, %1id ASC").arg(a, groupColumn);
    case ChannelSortOption::original: return QStringLiteral(" ORDER BY %1id ASC").arg(a);
    }
    return {};
}

// Ties go to the smaller id in every sort here, whereas orderOf puts the larger id first for dates
// and ratings.
QString TitleCatalogTable::m3uOrder(ChannelSortOption sort) const
{
    switch (sort) {
    case ChannelSortOption::alphabetical: return QStringLiteral(" ORDER BY name ASC, id ASC");
    case ChannelSortOption::recentlyAdded: return QStringLiteral(" ORDER BY added_at DESC, id ASC");
    case ChannelSortOption::releaseDate: return QStringLiteral(" ORDER BY release_date DESC, id ASC");
    case ChannelSortOption::rating: return QStringLiteral(" ORDER BY rating DESC, id ASC");
    case ChannelSortOption::group: return QStringLiteral(" ORDER BY %1 ASC, id ASC").arg(groupColumn);
    case ChannelSortOption::original: return QStringLiteral(" ORDER BY id ASC");
    }
    return {};
}

// The prefix is an alias with its dot, or empty for a bare table. Each call appends its own set of
// parameters, so a statement that uses the filter twice must call it twice, in the order in which
// the two texts appear.
template<typename Table>
QString TitleCatalogQueries<Table>::filterSql(const TitleFilter &filter, SqlParams &params, const QString &prefix) const
{
    params.push_back(filter.profileId);
    QString sql = QStringLiteral(" %1profile_id = ?").arg(prefix);
    sql += CatalogSql::andEquals(prefix + m_names.groupColumn, filter.group, params);
    sql += CatalogSql::andNotIn(prefix + m_names.groupColumn, filter.excludedGroups, params);
    return sql;
}

// Leaves the statement ending in LIMIT and OFFSET placeholders without values. The caller appends
// the limit and then the offset after the filter parameters already in params.
template<typename Table>
QString TitleCatalogQueries<Table>::dedupedPageSql(const TitleFilter &filter, ChannelSortOption sort, SqlParams &params) const
{
    const QString a = m_names.alias + QLatin1Char('.');
    if (!m_names.exactTmdbIdColumn.isEmpty()) {
        // A row stands for its title when it has no TMDB id or is the first row of its id: one seek per
        // row read in the page's order, rather than grouping every row of the filter before the first page.
        const QString &id = m_names.exactTmdbIdColumn;
        QString sql = QStringLiteral("SELECT %1.* FROM %2 %1 WHERE").arg(m_names.alias, m_names.table) + filterSql(filter, params, a);
        // The filter also bounds the rows a version is compared with. If the first row of an id
        // lies in an excluded group, the first one inside the filter stands for the title, instead
        // of the title vanishing.
        const QString scope = QStringLiteral(" AND") + filterSql(filter, params, QStringLiteral("d."));
        sql += QStringLiteral(" AND ") + DescribedVersion::describedRowSql(m_names.table, m_names.alias, id, scope);
        return sql + m_names.dedupedOrder(sort) + QStringLiteral(" LIMIT ? OFFSET ?");
    }
    // The smallest id of each title key represents it: of rows 3, 5 and 9, where 5 and 9 share a
    // TMDB id, 3 and 5 remain. The subquery's parameters come before those of the outer filter.
    QString sql = QStringLiteral("SELECT %2.* FROM %1 %2 WHERE %2.id IN ( SELECT MIN(id) FROM %1 WHERE").arg(m_names.table, m_names.alias);
    sql += filterSql(filter, params);
    sql += QStringLiteral(" GROUP BY %1) AND").arg(m_names.titleKey);
    sql += filterSql(filter, params, a);
    return sql + m_names.dedupedOrder(sort) + QStringLiteral(" LIMIT ? OFFSET ?");
}

template<typename Table>
QCoro::Task<std::vector<typename Table::RowType>> TitleCatalogQueries<Table>::dedupedPage(TitleFilter filter, int limit, int offset,
                                                                                         ChannelSortOption sort)
{
    SqlParams params;
    QString sql = dedupedPageSql(filter, sort, params);
    params.push_back(limit);
    params.push_back(offset);
    co_return co_await CatalogReads::rows<Table>(m_context.db, std::move(sql), std::move(params));
}

// Continues a page across the user's groups in their given order. The statements are prepared
// first; the job then counts and reads group after group within a single database read, and hands
// back the page with its updated skip, remaining rows and groups read.
template<typename Table>
QCoro::Task<GroupWalkPage<typename Table::RowType>> TitleCatalogQueries<Table>::walkGroups(GroupWalkPage<Row> page, QStringList groups,
                                                                                          TitleFilter filter, ChannelSortOption sort)
{
    struct Step {
        QString group;
        QString countSql;
        SqlParams countParams;
        QString pageSql;
        SqlParams pageParams;
    };
    std::vector<Step> steps;
    for (const QString &group : std::as_const(groups)) {
        if (!entersWalkGroup(group, filter.excludedGroups, page.visited))
            continue;
        // Each group gets its own filter, so titles are merged within a group and not across
        // groups.
        const TitleFilter inGroup{filter.excludedGroups, group, filter.profileId};
        Step step{.group = group};
        step.countSql = dedupCountSql(inGroup, step.countParams);
        step.pageSql = dedupedPageSql(inGroup, sort, step.pageParams);
        steps.push_back(std::move(step));
    }
    auto job = [steps = std::move(steps), page = std::move(page)](DbSession &s) mutable {
        for (const Step &step : steps) {
            if (page.remaining < 1)
                break;
            const qint64 count = s.scalar(step.countSql, step.countParams).integer();
            if (count <= 0)
                continue;
            // A group that lies wholly before the page only reduces the skip. With skip 30, 20
            // rows wanted and groups of 25, 10 and 40 titles, the first leaves skip 5, the second
            // gives its last 5 rows and the third the other 15.
            if (page.skip >= count) {
                page.skip -= int(count);
                continue;
            }
            // Copied because the limit and offset depend on what the earlier groups gave, so they
            // are known only now.
            SqlParams params = step.pageParams;
            params.push_back(page.remaining);
            params.push_back(page.skip);
            for (const SqlRow &row : s.query(step.pageSql, params)) {
                page.rows.push_back(s.map<Table>(row));
                --page.remaining;
            }
            // The offset is used up by the first group read; the following ones start at their
            // first title.
            page.skip = 0;
            page.groupsRead.append(step.group);
        }
        // A captured variable is not moved on return by itself, so without std::move the rows
        // would be copied.
        return std::move(page);
    };
    co_return co_await m_context.db.read(std::move(job));
}

// Reads only ids in the home order, batch by batch, drops repeated titles in memory, and loads
// full rows just for the ones kept. The row met first in that order represents its title. The
// result can be shorter than the limit when many rows repeat the same titles and the budget runs
// out.
template<typename Table>
QCoro::Task<std::vector<typename Table::RowType>> TitleCatalogQueries<Table>::dedupedPageBounded(QSet<QString> excludedGroups, int limit,
                                                                                                qint64 profileId, ChannelSortOption sort)
{
    PerfSpan span = PerfTrace::start(QStringLiteral("DB_QUERY"), m_names.boundedTraceName,
                                     {{QStringLiteral("profileId"), profileId},
                                      {QStringLiteral("limit"), limit},
                                      {QStringLiteral("sort"), channelSortOptionName(sort)},
                                      {QStringLiteral("excludedGroups"), int(excludedGroups.size())}});
    const int batch = std::clamp(limit * kBatchFactor, kBatchMinimum, kBatchMaximum);
    const int budget = std::clamp(limit * kBudgetFactor, kBudgetMinimum, kBudgetMaximum);
    SqlParams filterParams{profileId};
    const QString scan = QStringLiteral("SELECT id, tmdb_id FROM %1 WHERE profile_id = ?").arg(m_names.table)
        + CatalogSql::andNotIn(m_names.groupColumn, excludedGroups, filterParams) + m_names.homeOrder(sort)
        + QStringLiteral(" LIMIT ? OFFSET ?");
    struct Scan {
        QList<qint64> ids;
        int scanned = 0;
        std::vector<Row> rows;
    };
    auto job = [scan, filterParams, batch, budget, limit](DbSession &s) {
        Scan result;
        QSet<QString> identities;
        // The budget is checked between batches, so the last batch can pass it: with batches of
        // 120 and a budget of 400, up to 480 rows are read.
        while (result.ids.size() < limit && result.scanned < budget) {
            SqlParams params = filterParams;
            params.push_back(batch);
            params.push_back(result.scanned);
            const SqlRows rows = s.query(scan, params);
            if (rows.empty())
                break;
            for (const SqlRow &row : rows) {
                // Trimmed so that ids differing only in outer spaces count as one title; an id
                // with nothing left makes the row a title of its own.
                const QString tmdbId = TextSpaces::trimmed(row.at(1).toText());
                const QString identity = tmdbId.isEmpty() ? QStringLiteral("id:") + QString::number(row.at(0).integer())
                                                          : QStringLiteral("tmdb:") + tmdbId;
                if (identities.contains(identity))
                    continue;
                identities.insert(identity);
                result.ids.append(row.at(0).integer());
                if (result.ids.size() >= limit)
                    break;
            }
            // This is also the next batch's offset, so it counts the rows fetched, repeats
            // included, and not the titles kept.
            result.scanned += int(rows.size());
            // A batch that is not full was the last one, which saves a query that would return
            // nothing.
            if (int(rows.size()) < batch)
                break;
        }
        if (result.ids.isEmpty())
            return result;
        SqlParams idParams;
        const QString clause = QStringLiteral("WHERE") + CatalogSql::idIn(QStringLiteral("id"), result.ids, idParams);
        // An id list in the WHERE clause does not fix the order of the result, so the rows are put
        // back into the scan's order through this map.
        QHash<qint64, Row> byId;
        for (Row &row : s.select<Table>(clause, idParams))
            byId.insert(row.id, std::move(row));
        for (const qint64 id : std::as_const(result.ids)) {
            if (const auto it = byId.find(id); it != byId.end())
                result.rows.push_back(std::move(*it));
        }
        return result;
    };
    try {
        Scan result = co_await m_context.db.read(std::move(job));
        span.end({{QStringLiteral("count"), int(result.ids.size())}, {QStringLiteral("scanned"), result.scanned}});
        co_return std::move(result.rows);
    } catch (...) {
        // The trace span is ended on failure too, and the exception still reaches the caller.
        span.fail(std::current_exception());
        throw;
    }
}

// Drops all three memos once the write revision has moved. Methods that use a memo for counts
// await this before looking it up; the revision is read after settle, so that it is the one the
// memos are then tied to.
template<typename Table>
QCoro::Task<> TitleCatalogQueries<Table>::syncMemos()
{
    co_await m_context.revisions.settle();
    const qint64 revision = m_writeRevision();
    if (revision != m_memoRevision) {
        m_memoRevision = revision;
        m_countMemo.clear();
        m_groupCountsMemo.clear();
        m_groupsMemo.clear();
    }
}

// The excluded groups are sorted first because a QSet has no fixed order; equal sets must give the
// same key.
template<typename Table>
QString TitleCatalogQueries<Table>::countKey(const TitleFilter &filter) const
{
    return QString::number(filter.profileId) + kKeySeparator + filter.group + kKeySeparator
        + CatalogSql::sortedJoined(filter.excludedGroups, kKeySeparator);
}

template<typename Table>
QCoro::Task<qint64> TitleCatalogQueries<Table>::dedupCount(TitleFilter filter)
{
    co_await syncMemos();
    const QString key = countKey(filter);
    if (const auto it = m_countMemo.constFind(key); it != m_countMemo.cend())
        co_return *it;
    SqlParams params;
    const QString sql = dedupCountSql(filter, params);
    const qint64 count = co_await CatalogReads::count(m_context.db, sql, params);
    m_countMemo.insert(key, count);
    co_return count;
}

// For five rows with TMDB ids 7, 7, 9 and two without, this is 5 - 3 + 2 = 4 titles, since COUNT
// of a column passes over NULL.
template<typename Table>
QString TitleCatalogQueries<Table>::dedupCountSql(const TitleFilter &filter, SqlParams &params) const
{
    // Rows without a TMDB id plus the distinct TMDB ids: the titles, counted in one pass over an index
    // where grouping by the identity text sorts every row.
    return QStringLiteral("SELECT COUNT(*) - COUNT(%1) + COUNT(DISTINCT %1) AS dedup_count FROM %2 WHERE").arg(m_names.titleTmdbId, m_names.table)
        + filterSql(filter, params);
}

template<typename Table>
QCoro::Task<QHash<QString, qint64>> TitleCatalogQueries<Table>::dedupCountsByGroup(TitleFilter filter)
{
    // Cleared before the key is built, so that requests differing only in their group share one
    // entry. Such a key can equal one of dedupCount's, which is why the two results live in
    // separate memos.
    filter.group.clear();
    co_await syncMemos();
    const QString key = countKey(filter);
    if (const auto it = m_groupCountsMemo.constFind(key); it != m_groupCountsMemo.cend())
        co_return *it;
    SqlParams params;
    const QString sql = QStringLiteral("SELECT %1, COUNT(*) - COUNT(%2) + COUNT(DISTINCT %2) FROM %3 WHERE")
                            .arg(m_names.groupColumn, m_names.titleTmdbId, m_names.table)
        + filterSql(filter, params) + QStringLiteral(" GROUP BY %1").arg(m_names.groupColumn);
    auto job = [sql, params](DbSession &s) {
        QHash<QString, qint64> counts;
        // Rows without a group form a NULL group, which has no name to file a count under.
        for (const SqlRow &row : s.query(sql, params))
            if (!row.at(0).isNull())
                counts.insert(row.at(0).toText(), row.at(1).integer());
        return counts;
    };
    const QHash<QString, qint64> counts = co_await m_context.db.read(std::move(job));
    m_groupCountsMemo.insert(key, counts);
    co_return counts;
}

// Counts stored rows, not titles: two versions of one film count twice.
template<typename Table>
QCoro::Task<qint64> TitleCatalogQueries<Table>::rowCount(TitleFilter filter, QString search)
{
    SqlParams params;
    QString sql = QStringLiteral("SELECT COUNT(%1.id) FROM %1 WHERE").arg(m_names.table) + filterSql(filter, params);
    if (!search.isEmpty())
        sql += QStringLiteral(" AND") + CatalogSql::containsLike(QStringLiteral("name"), search, params);
    co_return co_await CatalogReads::count(m_context.db, std::move(sql), std::move(params));
}

template<typename Table>
QCoro::Task<qint64> TitleCatalogQueries<Table>::withUnloadedCategories(qint64 count, QSet<QString> excludedGroups, QString group,
                                                                       qint64 profileId, QString search)
{
    const std::optional<QSet<QString>> hidden = std::move(excludedGroups);
    // An empty group or search is handed on as absent, not as an empty text to match.
    const std::optional<QString> inGroup = group.isEmpty() ? std::nullopt : std::optional<QString>(std::move(group));
    const std::optional<QString> searching = search.isEmpty() ? std::nullopt : std::optional<QString>(std::move(search));
    const bool more = co_await m_portals.hasMoreCategories(hidden, inGroup, profileId, searching);
    // While the portals report further categories, the result is the stored count plus a fixed
    // allowance, so it must not be read as an exact total.
    co_return more ? count + kUnloadedCategoriesAllowance : count;
}

// Lists the stored groups first, by their earliest row, and then the portal categories whose names
// are not yet among them, in each portal's own order. It reads the database on every call; only
// rememberedGroups answers from the memo.
template<typename Table>
QCoro::Task<QStringList> TitleCatalogQueries<Table>::groups(std::optional<qint64> profileId)
{
    co_await syncMemos();
    const qint64 revision = m_memoRevision;
    SqlParams params;
    const QString sql = storedGroupsSql(profileId, params);
    // Read beside the groups, so that one turn of the event loop brings both.
    const SharedTask<std::vector<PlaylistRecord>> portalRows = SharedTask<std::vector<PlaylistRecord>>::start(m_context.rows.getXtreamPlaylists(profileId));
    QStringList groups = co_await CatalogReads::texts(m_context.db, sql, params);
    const std::vector<PlaylistRecord> portals = co_await portalRows;
    for (const PlaylistRecord &portal : portals) {
        // Awaited before listOf, which reads the portal's categories from the cache this call
        // fills.
        co_await m_portals.ensureCategoriesCached(portal);
        const XtreamCategoryList categories = m_portals.cache().listOf(portal.id);
        for (const qint64 id : categories.order) {
            const QString name = categories.names.value(id);
            if (!name.isEmpty() && !groups.contains(name))
                groups.append(name);
        }
    }
    // A write during the awaits above would make this list outdated, so it is kept only if the
    // revision is still the one it started from. The memo is keyed by profile, so a list across
    // all profiles is not kept.
    if (profileId && m_writeRevision() == revision)
        m_groupsMemo.insert(*profileId, groups);
    co_return groups;
}

template<typename Table>
QString TitleCatalogQueries<Table>::storedGroupsSql(const std::optional<qint64> &profileId, SqlParams &params) const
{
    // One index seek per group rather than a pass over every row: the next name after the last one
    // found, then the smallest id under each name. The unary plus keeps the second seek on the group's
    // own index, which lists its rows in id order, so that the first row of the profile is the smallest.
    const QString &group = m_names.groupColumn;
    const QString &table = m_names.table;
    QString ofProfile;
    QString andOfProfile;
    QString firstRowOfProfile;
    if (profileId) {
        ofProfile = QStringLiteral(" WHERE profile_id = ?");
        andOfProfile = QStringLiteral(" AND profile_id = ?");
        firstRowOfProfile = QStringLiteral(" AND +profile_id = ?");
        // One value for each of the three profile conditions in the statement. Without a profile
        // the fragments stay empty and no parameter is added; a further condition would need a
        // further copy.
        params.insert(params.end(), 3, *profileId);
    }
    // With the groups Action and Drama the recursion yields Action, Drama and then NULL, as MIN
    // over no rows is NULL. That NULL stops the recursion and is filtered from the result.
    return QStringLiteral("WITH RECURSIVE names(name) AS (SELECT MIN(%1) FROM %2%3 UNION ALL SELECT (SELECT MIN(%1) FROM %2 WHERE %1 > names.name%4) "
                          "FROM names WHERE names.name IS NOT NULL) SELECT name FROM names WHERE name IS NOT NULL "
                          "ORDER BY (SELECT MIN(id) FROM %2 WHERE %1 = names.name%5) ASC")
        .arg(group, table, ofProfile, andOfProfile, firstRowOfProfile);
}

// Looks in the memo without awaiting syncMemos, so after a write it can return the earlier list
// until a count or a groups call clears the memo.
template<typename Table>
QCoro::Task<QStringList> TitleCatalogQueries<Table>::rememberedGroups(qint64 profileId)
{
    if (const auto it = m_groupsMemo.constFind(profileId); it != m_groupsMemo.cend())
        co_return *it;
    QStringList fresh = co_await groups(profileId);
    m_groupsMemo.insert(profileId, fresh);
    co_return fresh;
}

template<typename Table>
QCoro::Task<QList<qint64>> TitleCatalogQueries<Table>::m3uPlaylistIds(qint64 profileId)
{
    auto job = [profileId](DbSession &s) {
        QList<qint64> ids;
        for (const SqlRow &row : s.query(QStringLiteral("SELECT id FROM playlists WHERE profile_id = ? AND type = 'M3U'"), {profileId}))
            ids.append(row.at(0).integer());
        return ids;
    };
    co_return co_await m_context.db.read(std::move(job));
}

// Returns rows as stored, without merging versions of a title. A limit of zero or less reads all
// matching rows and ignores the offset.
template<typename Table>
QCoro::Task<std::vector<typename Table::RowType>> TitleCatalogQueries<Table>::m3uPage(TitleFilter filter, int limit, int offset,
                                                                                     ChannelSortOption sort, QString search)
{
    const QList<qint64> playlists = co_await m3uPlaylistIds(filter.profileId);
    // Without an M3U playlist nothing can match, and the id list below is not built from an empty
    // set.
    if (playlists.isEmpty())
        co_return std::vector<Row>();
    // The text matches the name or the group; the full-text index adds the names whose words start with
    // it once accents are folded ("amelie" finds "Amélie"), which LIKE alone does not.
    const auto clauseFor = [&](bool withIndex, SqlParams &params) {
        QString clause = QStringLiteral("WHERE") + filterSql(filter, params) + QStringLiteral(" AND")
            + CatalogSql::idIn(QStringLiteral("playlist_id"), playlists, params);
        const QString trimmed = TextSpaces::trimmed(search);
        if (!trimmed.isEmpty()) {
            // The parentheses keep the OR alternatives together; without them a text match could
            // bring in rows of other profiles or playlists.
            clause += QStringLiteral(" AND (") + CatalogSql::containsLike(QStringLiteral("name"), trimmed, params) + QStringLiteral(" OR")
                + CatalogSql::containsLike(m_names.groupColumn, trimmed, params);
            const std::optional<QString> expression = CatalogSearchTerms::buildFtsMatchExpression(trimmed);
            if (withIndex && expression) {
                clause += QStringLiteral(" OR id IN (SELECT rowid FROM %1 WHERE %1 MATCH ?)").arg(m_names.fts);
                params.push_back(*expression);
            }
            clause += QLatin1Char(')');
        }
        clause += m_names.m3uOrder(sort);
        if (limit > 0) {
            clause += QStringLiteral(" LIMIT ? OFFSET ?");
            params.push_back(limit);
            params.push_back(offset);
        }
        return clause;
    };
    SqlParams indexedParams;
    // Both forms are built up front, each with its own parameters, because the indexed one has an
    // extra placeholder whenever a match expression exists.
    const QString indexed = clauseFor(true, indexedParams);
    SqlParams plainParams;
    const QString plain = clauseFor(false, plainParams);
    auto job = [indexed, indexedParams, plain, plainParams](DbSession &s) {
        // If the indexed query throws, the same page is read with LIKE alone, so the search still
        // answers but without the matches only the index finds.
        try {
            return s.select<Table>(indexed, indexedParams);
        } catch (const std::exception &) {
            return s.select<Table>(plain, plainParams);
        }
    };
    co_return co_await m_context.db.read(std::move(job));
}

// Group names in the order of their earliest row, taken from M3U playlists only.
template<typename Table>
QCoro::Task<QStringList> TitleCatalogQueries<Table>::m3uGroups(qint64 profileId)
{
    const QList<qint64> playlists = co_await m3uPlaylistIds(profileId);
    if (playlists.isEmpty())
        co_return QStringList();
    SqlParams params{profileId};
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE profile_id = ? AND").arg(m_names.groupColumn, m_names.table)
        + CatalogSql::idIn(QStringLiteral("playlist_id"), playlists, params)
        + QStringLiteral(" GROUP BY %1 ORDER BY MIN(id) ASC").arg(m_names.groupColumn);
    co_return co_await CatalogReads::texts(m_context.db, sql, params);
}

// Fetches at most one id, so the answer needs no count. Without a profile, a row of any profile
// will do.
template<typename Table>
QCoro::Task<bool> TitleCatalogQueries<Table>::hasAny(std::optional<qint64> profileId)
{
    SqlParams params;
    QString sql = QStringLiteral("SELECT id FROM %1").arg(m_names.table);
    if (profileId) {
        sql += QStringLiteral(" WHERE profile_id = ?");
        params.push_back(*profileId);
    }
    sql += QStringLiteral(" LIMIT 1");
    auto job = [sql, params](DbSession &s) { return s.queryOne(sql, params).has_value(); };
    co_return co_await m_context.db.read(std::move(job));
}

// The template's method bodies are in this source file, so other sources can link only against the
// tables instantiated here; a further table type needs its own line.
template class TitleCatalogQueries<MoviesTable>;
template class TitleCatalogQueries<SeriesTable>;
