/*
 * Finds live channels by text in three stages: read light candidates, rank them by fuzzy score,
 * then load whole rows for the requested page only. Candidates come from the full-text index, or
 * from a LIKE query when the index read throws. The public candidates overload stops after the
 * first stage, for callers that rank on their own. The tasks use members of the object, so it must
 * outlive them.
 */
#include "features/playlist/data/queries/live_channel_text_search.h"

#include "core/database/tables/channels_table.h"
#include "core/services/diagnostics_logger.h"
#include "core/utils/fuzzy_search.h"
#include "features/playlist/data/queries/catalog_reads.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/catalog_search_terms.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/playlist/data/queries/ranked_page.h"

namespace {

const QString kLogName = QStringLiteral("FTS");

// The column list comes from the type that also decodes the rows, which keeps the select list and
// LiveSearchCandidate::of in step. The qualifier is "channels." for the join with the full-text
// table and empty for a plain select.
QString candidateColumns(const QString &qualifier)
{
    QStringList columns;
    for (const QString &column : LiveSearchCandidate::columns())
        columns.append(qualifier + quoteIdentifier(column));
    return columns.join(QStringLiteral(", "));
}

std::vector<LiveSearchCandidate> candidatesOf(const SqlRows &rows)
{
    std::vector<LiveSearchCandidate> candidates;
    candidates.reserve(rows.size());
    for (const SqlRow &row : rows)
        candidates.push_back(LiveSearchCandidate::of(row));
    return candidates;
}

} // namespace

QCoro::Task<QList<Channel>> LiveChannelTextSearch::search(LiveChannelSearchRequest request)
{
    const CatalogSearchTerms::Window window = CatalogSearchTerms::Window::of(request.limit, request.offset);
    // The request is copied here, because its text, order and offset are still needed below.
    const std::vector<LiveSearchCandidate> found = co_await candidates(request, window.candidateLimit);
    if (found.empty())
        co_return QList<Channel>();

    QList<qint64> ids;
    ids.reserve(qsizetype(found.size()));
    LiveChannelFuzzyRankingInput input;
    input.query = request.search;
    input.sortOption = request.sort;
    input.window = window.window;
    // Times are collected only for the orders that compare them; for the others the list stays
    // absent.
    const bool byDate = request.sort == ChannelSortOption::recentlyAdded || request.sort == ChannelSortOption::releaseDate;
    if (byDate)
        input.addedTimes.emplace();
    // Ids are gathered in step with names and groups, so the ranked indices can be turned back
    // into ids.
    for (const LiveSearchCandidate &candidate : found) {
        ids.append(candidate.id);
        input.names.append(candidate.name);
        input.groups.append(candidate.group);
        if (byDate)
            input.addedTimes->append(candidate.createdAt);
    }
    const QList<int> ranked = co_await rankLiveChannelsByFuzzyScore(std::move(input));
    // Paging works on ids, so only the channels of this page are read and converted in full.
    co_return co_await channelsInOrder(windowPage(atPositions(std::move(ids), ranked), request.offset, window.window));
}

QCoro::Task<std::vector<LiveSearchCandidate>> LiveChannelTextSearch::candidates(LiveChannelSearchRequest request)
{
    // Without a limit every matching candidate is returned, unranked.
    return candidates(std::move(request), std::nullopt);
}

QCoro::Task<std::vector<LiveSearchCandidate>> LiveChannelTextSearch::candidates(LiveChannelSearchRequest request, std::optional<int> limit)
{
    std::optional<std::vector<LiveSearchCandidate>> found = co_await ftsCandidates(request, limit);
    // Only an empty optional, meaning the full-text read failed, leads to the LIKE query. An empty
    // list is a valid answer and is returned as it is.
    if (!found)
        found = co_await likeCandidates(request, limit);
    co_return std::move(*found);
}

QCoro::Task<QList<Channel>> LiveChannelTextSearch::channelsInOrder(QList<qint64> ids)
{
    if (ids.isEmpty())
        co_return QList<Channel>();
    auto job = [ids = std::move(ids)](DbSession &s) {
        QList<Channel> channels;
        channels.reserve(ids.size());
        for (const ChannelRecord &row : CatalogReads::rowsInOrder<ChannelsTable>(s, ids))
            channels.append(CatalogRowConversions::channelFromDb(row));
        return channels;
    };
    co_return co_await m_db.read(std::move(job));
}

QCoro::Task<std::optional<std::vector<LiveSearchCandidate>>> LiveChannelTextSearch::ftsCandidates(LiveChannelSearchRequest request,
                                                                                                 std::optional<int> limit)
{
    const std::optional<QString> expression = CatalogSearchTerms::buildFtsMatchExpression(request.search);
    // Text that yields no expression counts as no match, not as a failure, so the LIKE query is
    // not tried.
    if (!expression)
        co_return std::vector<LiveSearchCandidate>();
    // The two branches build lambdas of different types; std::function lets them share the read
    // and its error handling below.
    std::function<std::vector<LiveSearchCandidate>(DbSession &)> job;
    if (limit) {
        SqlParams params{*expression, request.profileId};
        // The same conditions as LiveChannelSearchSteps::conditions, which the filtered search
        // uses. They have to change together, or the two searches would find different candidates.
        QString filter = QStringLiteral(" AND channels.profile_id = ? AND channels.duration = -1");
        filter += CatalogSql::andGroupRule(QStringLiteral("channels.\"group\""), request.groupsIn, request.group, params);
        filter += CatalogSql::andNotIn(QStringLiteral("channels.\"group\""), request.hiddenGroups, params);
        // Pushed last, after the values of the filter, to match the place of its placeholder in
        // the finished statement.
        params.push_back(*limit);
        const QString sql = CatalogReads::fullTextSelect(QStringLiteral("channels"), QStringLiteral("channels_fts"),
                                                         candidateColumns(QStringLiteral("channels.")), filter);
        job = [sql, params](DbSession &s) { return candidatesOf(s.query(sql, params)); };
    } else {
        // Every match in id order: the index gives the ids, the profile's channels in memory the rest.
        const LiveSearchGroups groups{.groupsIn = request.groupsIn, .group = request.group, .hidden = request.hiddenGroups};
        job = [expression = *expression, groups, profileId = request.profileId, profiles = m_index.profiles()](DbSession &s) {
            const std::shared_ptr<const LiveSearchCandidateIndex::Channels> channels = profiles->of(s, profileId);
            std::vector<qint64> ids;
            // This match is not limited to a profile or group; among() narrows the ids to the
            // channels of the profile and the group rules.
            for (const SqlRow &row : s.query(QStringLiteral("SELECT rowid FROM channels_fts WHERE channels_fts MATCH ?"), {expression}))
                ids.push_back(row.at(0).integer());
            // The query asks for no order, so the ids are sorted here before among() walks them.
            std::sort(ids.begin(), ids.end());
            return channels->among(ids, groups);
        };
    }
    try {
        co_return co_await m_db.read(std::move(job));
    } catch (...) {
        DiagnosticsLogger::developerLog(kLogName, QStringLiteral("[FTS] Live channel search fallback to LIKE: ") + ErrorDescription(std::current_exception()).text);
    }
    // Tells candidates() that the index could not answer, so that it turns to the LIKE query.
    co_return std::nullopt;
}

// Looks for the normalised text in the names only, not in the groups. An error here is not caught
// and reaches the caller.
QCoro::Task<std::vector<LiveSearchCandidate>> LiveChannelTextSearch::likeCandidates(LiveChannelSearchRequest request, std::optional<int> limit)
{
    SqlParams params{request.profileId};
    QString sql = QStringLiteral("SELECT %1 FROM channels WHERE profile_id = ? AND duration = -1").arg(candidateColumns(QString()));
    sql += CatalogSql::andGroupRule(QStringLiteral("\"group\""), request.groupsIn, request.group, params);
    sql += CatalogSql::andNotIn(QStringLiteral("\"group\""), request.hiddenGroups, params);
    const QString normalized = FuzzySearchService::normalize(request.search);
    // If normalising leaves nothing, no name condition is added and every live row that passes the
    // group rules becomes a candidate.
    if (!normalized.isEmpty())
        sql += QStringLiteral(" AND") + CatalogSql::containsLike(QStringLiteral("name"), normalized, params);
    // No order is given, so with a limit SQLite decides which matching rows are kept.
    if (limit) {
        sql += QStringLiteral(" LIMIT ?");
        params.push_back(*limit);
    }
    auto job = [sql, params](DbSession &s) { return candidatesOf(s.query(sql, params)); };
    co_return co_await m_db.read(std::move(job));
}
