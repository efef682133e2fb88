/*
 * Supplies the SQL conditions of a live channel search and turns the candidates read with them
 * into a ranked page. Both take the same request: its profile and group rules go into the
 * conditions, its text, order and offset into the page.
 */
#include "features/playlist/data/queries/live_channel_search_steps.h"

#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/queries/live_channel_fuzzy_ranking.h"
#include "features/playlist/data/queries/ranked_page.h"

namespace LiveChannelSearchSteps {

// The fragment starts with AND, so it must follow an existing condition, and the values already in
// params must belong to placeholders before it. Columns are qualified because the statement may
// join the full-text table. groupsIn is used as given, so it has to be normalised beforehand.
QString conditions(const LiveChannelSearchRequest &request, SqlParams &params)
{
    params.push_back(request.profileId);
    QString sql = QStringLiteral(" AND channels.profile_id = ? AND channels.duration = -1");
    sql += CatalogSql::andGroupRule(QStringLiteral("channels.\"group\""), request.groupsIn, request.group, params);
    sql += CatalogSql::andNotIn(QStringLiteral("channels.\"group\""), request.hiddenGroups, params);
    return sql;
}

QCoro::Task<QList<Channel>> rankedPage(std::vector<ChannelRecord> candidates, LiveChannelSearchRequest request,
                                       CatalogSearchTerms::Window window)
{
    if (candidates.empty())
        co_return QList<Channel>();
    QList<Channel> channels;
    channels.reserve(qsizetype(candidates.size()));
    LiveChannelFuzzyRankingInput input;
    input.query = request.search;
    input.sortOption = request.sort;
    input.window = window.window;
    const bool byDate = request.sort == ChannelSortOption::recentlyAdded || request.sort == ChannelSortOption::releaseDate;
    if (byDate)
        input.addedTimes.emplace();
    // Channels, names and groups grow together, so an index from the ranking points at the
    // matching channel.
    for (const ChannelRecord &row : candidates) {
        channels.append(CatalogRowConversions::channelFromDb(row));
        input.names.append(row.name);
        input.groups.append(row.group);
        if (byDate)
            input.addedTimes->append(row.createdAt);
    }
    const QList<int> ranked = co_await rankLiveChannelsByFuzzyScore(std::move(input));
    co_return windowPage(atPositions(channels, ranked), request.offset, window.window);
}

} // namespace LiveChannelSearchSteps
