/*
 * Builds the pages and counts of the live channel list, either with SQL over the channels table or
 * from a merged scope held in memory. A page request takes one of three paths: merged versions,
 * the user's group order, or plain grouping. Whichever path runs, its entries then go through
 * hydrate, which fills address, playlist and catch-up fields by the entry's first channel id. SQL
 * text and bound values grow side by side, so a fragment must push its values in the order in
 * which its question marks appear. The counts repeat the filters and the grouping rule of the
 * plain page, so a change to one belongs in the other too.
 */
#include "features/playlist/data/queries/aggregated_live_channel_pages.h"

#include "core/services/perf_trace.h"
#include "core/utils/catchup_utils.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/queries/catalog_reads.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/catalog_sql.h"

namespace {

const QString kArea = QStringLiteral("LIVE_TV_DB");
// Used when a channel has catch-up but its row gives no window of at least one day.
constexpr int kDefaultCatchupDays = 7;

// ORDER BY terms for groupedPage, where g is the grouped set and c the channel row with the
// entry's lowest id. No sort counts as original, and rating gives the same order.
QString groupedOrderOf(std::optional<ChannelSortOption> sort)
{
    // Entries of equal names (several groups, or names that differ in case only) keep one order from
    // page to page through their first row.
    switch (sort.value_or(ChannelSortOption::original)) {
    case ChannelSortOption::alphabetical: return QStringLiteral(" g.name COLLATE NOCASE ASC, g.first_channel_id ASC");
    // The id stands for age here, for the release date as well. It is the lowest id of the entry,
    // so a name with rows 5 and 90 sorts as 5 and does not move up when a further row is added.
    case ChannelSortOption::recentlyAdded:
    case ChannelSortOption::releaseDate: return QStringLiteral(" g.first_channel_id DESC");
    case ChannelSortOption::group:
        return QStringLiteral(" c.\"group\" COLLATE NOCASE ASC, g.name COLLATE NOCASE ASC, g.first_channel_id ASC");
    case ChannelSortOption::rating:
    case ChannelSortOption::original: return QStringLiteral(" g.first_channel_id ASC");
    }
    return {};
}

// Order inside a group for pageByGroupOrder, placed after the terms that order the groups
// themselves. Sorting by group has nothing left to decide there and becomes a sort by name.
QString groupOrderSortOf(std::optional<ChannelSortOption> sort)
{
    switch (sort.value_or(ChannelSortOption::original)) {
    case ChannelSortOption::alphabetical:
    case ChannelSortOption::group: return QStringLiteral(" g.name COLLATE NOCASE ASC, g.first_channel_id ASC");
    case ChannelSortOption::recentlyAdded:
    case ChannelSortOption::releaseDate: return QStringLiteral(" g.first_channel_id DESC");
    case ChannelSortOption::rating:
    case ChannelSortOption::original: return QStringLiteral(" g.first_channel_id ASC");
    }
    return {};
}

// The order to ask of MergedLiveScope::positions; nullopt asks for none and covers original,
// rating and a request without a sort.
std::optional<MergedLiveScope::Order> mergedOrderOf(std::optional<ChannelSortOption> sort, bool groupOrdered)
{
    switch (sort.value_or(ChannelSortOption::original)) {
    case ChannelSortOption::alphabetical: return MergedLiveScope::Order::byNameThenId;
    case ChannelSortOption::recentlyAdded:
    case ChannelSortOption::releaseDate: return MergedLiveScope::Order::byIdDescending;
    // With a group order in the request the group sort turns into a name sort, in line with
    // groupOrderSortOf.
    case ChannelSortOption::group: return groupOrdered ? MergedLiveScope::Order::byNameThenId : MergedLiveScope::Order::byGroupThenName;
    case ChannelSortOption::rating:
    case ChannelSortOption::original: return std::nullopt;
    }
    return std::nullopt;
}

// The column positions are a contract with the SELECT lists of groupedPage and pageByGroupOrder:
// name, group, first id, count, logo, tvg id, favourite. Moving a column in one of them means
// changing the other and this reader as well.
AggregatedChannel entryOf(const SqlRow &row)
{
    AggregatedChannel entry;
    entry.name = row.at(0).toText();
    entry.group = row.at(1).toText();
    entry.firstChannelId = row.at(2).integer();
    entry.count = row.at(3).integer();
    entry.logo = row.at(4).isNull() ? QString() : row.at(4).toText();
    entry.tvgId = row.at(5).isNull() ? QString() : row.at(5).toText();
    // A null or a value that is not an integer reads as not favourite.
    entry.isFavorite = row.at(6).isInteger() && row.at(6).integer() != 0;
    // The address is not part of the SELECT lists; hydrate sets it from the channel row.
    entry.streamUrl = QStringLiteral("");
    return entry;
}

// Trace fields shared by the page and the count. It takes the normalised groups, and of the search
// it records just whether there is one, not its text.
PerfMeta requestMeta(const AggregatedLiveRequest &request, const QStringList &groupsIn)
{
    return {{QStringLiteral("profileId"), request.profileId},
            {QStringLiteral("group"), request.group},
            {QStringLiteral("groupsIn"), int(groupsIn.size())},
            {QStringLiteral("hasSearch"), !request.search.isEmpty()},
            {QStringLiteral("hiddenGroups"), int(request.excludeGroups.size())},
            {QStringLiteral("hiddenChannelFilter"), request.applyHiddenChannelFilter},
            {QStringLiteral("showHiddenChannels"), request.showHiddenChannels},
            {QStringLiteral("mergeChannelVersions"), request.mergeChannelVersions}};
}

} // namespace

// The two column names are pasted into the SQL as they stand, so callers pass fixed, qualified
// names; values are bound through params. Because the values are appended here, the fragment must
// be added right after the fragments already bound and before LIMIT and OFFSET. With the filter
// off, neither text nor values are added.
QString AggregatedLiveChannelPages::hiddenChannelFilterSql(const AggregatedLiveRequest &request, const QString &nameColumn,
                                                           const QString &groupColumn, const QStringList &mergedGroupsScope,
                                                           SqlParams &params)
{
    if (!request.applyHiddenChannelFilter)
        return {};
    QString sql = request.showHiddenChannels ? QStringLiteral(" AND EXISTS (") : QStringLiteral(" AND NOT EXISTS (");
    sql += QStringLiteral("SELECT 1 FROM hidden_channels hc WHERE hc.profile_id = ?");
    params.push_back(request.profileId);
    // Normalised here as well, since this public helper can be called with raw group names. An
    // empty result selects the test by group and name below.
    const QStringList scope = CatalogRowConversions::normalizeLiveTvGroupsIn(mergedGroupsScope);
    if (!scope.isEmpty()) {
        sql += CatalogSql::andIn(QStringLiteral("hc.group_name"), scope, params);
        // Both sides are trimmed and lowered, so a hidden " News " also matches "news". The
        // entry's own group plays no part: a name hidden in one group of the scope counts as
        // hidden for the whole merged category.
        sql += QStringLiteral(" AND LOWER(TRIM(hc.channel_name)) = LOWER(TRIM(%1))").arg(nameColumn);
    } else {
        // The key joins group and name in one text: group "Sport" and name " One " give
        // "sport::one". The stored normalized_key has to be written in the same form to match. In
        // SQL the concatenation binds tighter than the equals sign, so it needs no parentheses.
        sql += QStringLiteral(" AND hc.normalized_key = LOWER(TRIM(%1)) || '::' || LOWER(TRIM(%2))").arg(groupColumn, nameColumn);
    }
    return sql + QLatin1Char(')');
}

// Copies the fields that decide which channels belong to the list. Limit, offset and sort stay
// out, so the pages of one list ask for the same scope; mergedPage adds the group order itself.
MergedLiveScopeFilter AggregatedLiveChannelPages::scopeOf(const AggregatedLiveRequest &request, const QStringList &groupsIn)
{
    MergedLiveScopeFilter filter;
    filter.profileId = request.profileId;
    filter.group = request.group;
    filter.groupsIn = groupsIn;
    filter.excludedGroups = request.excludeGroups;
    filter.search = request.search;
    filter.applyHiddenChannelFilter = request.applyHiddenChannelFilter;
    filter.showHiddenChannels = request.showHiddenChannels;
    return filter;
}

// Chooses the path: merging comes first, then the user's group order, then plain grouping. The
// request is taken by value because the coroutine still reads it after it has been suspended, when
// the caller's object may be gone.
QCoro::Task<QList<AggregatedChannel>> AggregatedLiveChannelPages::getAggregatedLiveChannelsPaginated(AggregatedLiveRequest request)
{
    const QStringList groupsIn = CatalogRowConversions::normalizeLiveTvGroupsIn(request.groupsIn);
    PerfMeta meta = requestMeta(request, groupsIn);
    meta.append({{QStringLiteral("offset"), request.offset},
                 {QStringLiteral("limit"), request.limit},
                 {QStringLiteral("sort"), request.sort ? channelSortOptionName(*request.sort) : QStringLiteral("null")},
                 {QStringLiteral("localOnly"), true},
                 {QStringLiteral("orderedGroups"), request.orderedGroups ? int(request.orderedGroups->size()) : 0}});
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("getAggregatedLiveChannelsPaginated"), meta);
    try {
        QList<AggregatedChannel> entries;
        // The user's order has a meaning when the list spans several groups; a single group or a
        // merged category is one block with no groups to arrange.
        const bool ordered = request.orderedGroups && !request.orderedGroups->isEmpty() && request.group.isEmpty() && groupsIn.isEmpty();
        if (request.mergeChannelVersions) {
            // An order that does not apply is removed, so that has_value() in mergedPage means an
            // order in effect and the scope's filter does not carry a useless one.
            if (!ordered)
                request.orderedGroups.reset();
            entries = co_await mergedPage(request, groupsIn);
        } else if (ordered) {
            entries = co_await pageByGroupOrder(request);
        } else {
            entries = co_await groupedPage(request, groupsIn);
            // Marked between query and hydration so the trace tells the two costs apart; the other
            // two paths hydrate before they return.
            span.mark(QStringLiteral("main_sql_done"), {{QStringLiteral("rows"), int(entries.size())}});
            entries = co_await hydrate(std::move(entries), request.profileId);
        }
        span.end({{QStringLiteral("rows"), int(entries.size())}});
        co_return entries;
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
}

// Runs a statement whose columns match entryOf. The job takes over the text and the values, so it
// does not depend on the caller's frame when the database runs it.
QCoro::Task<QList<AggregatedChannel>> AggregatedLiveChannelPages::readEntries(QString sql, SqlParams params)
{
    auto job = [sql = std::move(sql), params = std::move(params)](DbSession &s) {
        QList<AggregatedChannel> entries;
        for (const SqlRow &row : s.query(sql, params))
            entries.append(entryOf(row));
        return entries;
    };
    return m_context.db.read(std::move(job));
}

// Works in two steps: the inner query reduces the channels to one row per entry with its lowest id
// and its count, then a join on that id adds the remaining columns. Group, logo and favourite
// state thus come from a single row. A name with ids 12 and 40 gives first id 12, count 2 and the
// logo of row 12.
QCoro::Task<QList<AggregatedChannel>> AggregatedLiveChannelPages::groupedPage(AggregatedLiveRequest request, QStringList groupsIn)
{
    SqlParams params{request.profileId};
    QString sql = QStringLiteral("WITH grouped AS (SELECT c.name AS name, MIN(c.id) AS first_channel_id, COUNT(*) AS channel_count "
                                 "FROM channels c WHERE c.duration = -1 AND c.profile_id = ?");
    sql += CatalogSql::andGroupRule(QStringLiteral("c.\"group\""), groupsIn, request.group, params);
    sql += CatalogSql::andNotIn(QStringLiteral("c.\"group\""), request.excludeGroups, params);
    if (!request.search.isEmpty())
        sql += QStringLiteral(" AND") + CatalogSql::containsLike(QStringLiteral("c.name"), request.search, params);
    sql += hiddenChannelFilterSql(request, QStringLiteral("c.name"), QStringLiteral("c.\"group\""), groupsIn, params);
    // Outside a merged category the same name in two groups makes two entries; inside one it makes
    // a single entry with the rows of both. getAggregatedLiveChannelsCountInternal uses the same
    // rule, and totals would no longer fit the pages if just one of them changed.
    sql += groupsIn.isEmpty() ? QStringLiteral(" GROUP BY c.name, c.\"group\")") : QStringLiteral(" GROUP BY c.name)");
    sql += QStringLiteral(" SELECT g.name, c.\"group\" AS group_name, g.first_channel_id, g.channel_count, c.logo, c.tvg_id, "
                          "c.is_favorite FROM grouped g JOIN channels c ON c.id = g.first_channel_id ORDER BY");
    sql += groupedOrderOf(request.sort) + QStringLiteral(" LIMIT ? OFFSET ?");
    // Bound last, limit before offset, because their marks close the statement.
    params.push_back(request.limit);
    params.push_back(request.offset);
    co_return co_await readEntries(std::move(sql), std::move(params));
}

// Lists the channels in blocks: the user's groups in their order, then the remaining groups by
// their lowest channel id, with the requested sort inside each block. The caller makes sure that
// orderedGroups is set, as it is dereferenced without a check.
QCoro::Task<QList<AggregatedChannel>> AggregatedLiveChannelPages::pageByGroupOrder(AggregatedLiveRequest request)
{
    // SQLite takes a negative LIMIT as no limit, so such a request ends here with an empty page
    // instead of the whole list.
    if (request.limit <= 0)
        co_return QList<AggregatedChannel>();
    // Blank names and repeats are dropped, and the first place of a name counts. The names keep
    // their spaces because the CASE below compares them exactly.
    QStringList orderedNames;
    for (const QString &name : *request.orderedGroups) {
        if (!TextSpaces::trimmedView(name).isEmpty() && !orderedNames.contains(name))
            orderedNames.append(name);
    }
    SqlParams params{request.profileId};
    // The first id of a group is taken before the search and the hidden filter narrow anything, so
    // the groups the user has not placed keep their relative order whatever the search is.
    QString sql = QStringLiteral("WITH group_order AS (SELECT \"group\" AS group_name, MIN(id) AS group_first_id FROM channels "
                                 "WHERE duration = -1 AND profile_id = ?");
    sql += CatalogSql::andNotIn(QStringLiteral("\"group\""), request.excludeGroups, params);
    sql += QStringLiteral(" GROUP BY \"group\"), grouped AS (SELECT name, \"group\" AS group_name, MIN(id) AS first_channel_id, "
                          "COUNT(*) AS channel_count FROM channels WHERE duration = -1 AND profile_id = ?");
    // The profile is bound a second time, as each of the two inner queries has its own mark for
    // it; the excluded groups follow again for the same reason.
    params.push_back(request.profileId);
    sql += CatalogSql::andNotIn(QStringLiteral("\"group\""), request.excludeGroups, params);
    if (!request.search.isEmpty())
        sql += QStringLiteral(" AND") + CatalogSql::containsLike(QStringLiteral("name"), request.search, params);
    // The empty scope asks for the test by group and name, since this path does not run for a
    // merged category. The names carry the table because the text lands inside a subquery and this
    // query gives channels no alias.
    sql += hiddenChannelFilterSql(request, QStringLiteral("channels.name"), QStringLiteral("channels.\"group\""), {}, params);
    sql += QStringLiteral(" GROUP BY name, \"group\") SELECT g.name, g.group_name, g.first_channel_id, g.channel_count, c.logo, "
                          "c.tvg_id, c.is_favorite FROM grouped g JOIN group_order go ON go.group_name = g.group_name "
                          "JOIN channels c ON c.id = g.first_channel_id ORDER BY");
    // Positions come from the loop counter and can be pasted, while names are bound. A list of
    // Sport, blank, News, Sport gives Sport 0 and News 1, and other groups share 2.
    if (!orderedNames.isEmpty()) {
        sql += QStringLiteral(" CASE g.group_name");
        for (qsizetype i = 0; i < orderedNames.size(); ++i) {
            sql += QStringLiteral(" WHEN ? THEN %1").arg(i);
            params.push_back(orderedNames[i]);
        }
        sql += QStringLiteral(" ELSE %1 END ASC,").arg(orderedNames.size());
    }
    // Groups that share the ELSE number are told apart by their first id, which also keeps the
    // channels of one group together. Inside a placed group this term is constant and the
    // requested sort decides.
    sql += QStringLiteral(" go.group_first_id ASC,") + groupOrderSortOf(request.sort) + QStringLiteral(" LIMIT ? OFFSET ?");
    params.push_back(request.limit);
    params.push_back(request.offset);
    QList<AggregatedChannel> entries = co_await readEntries(std::move(sql), std::move(params));
    co_return co_await hydrate(std::move(entries), request.profileId);
}

// Pages through the merged channels in memory and reads database rows for just the page shown. A
// cached scope is tried first; if writes have come in since it was merged, scope, page and rows
// are all fetched again.
QCoro::Task<QList<AggregatedChannel>> AggregatedLiveChannelPages::mergedPage(AggregatedLiveRequest request, QStringList groupsIn)
{
    if (request.limit <= 0)
        co_return QList<AggregatedChannel>();
    MergedLiveScopeFilter filter = scopeOf(request, groupsIn);
    filter.orderedGroups = request.orderedGroups;
    const std::optional<MergedLiveScope::Order> order = mergedOrderOf(request.sort, request.orderedGroups.has_value());
    // Returns the page's channels with the ids of their primary rows. The pointers lead into the
    // scope, so whoever uses them must keep that scope alive. The offset must not be negative, as
    // it is used directly as an index.
    const auto pageOf = [&request, &order](const MergedLiveScope &scope) {
        const std::shared_ptr<const std::vector<int>> positions = scope.positions(order);
        const qsizetype length = qsizetype(positions->size());
        // Cuts the last page to what is there: with 95 channels, offset 90 and limit 30, the end
        // is 95 and five entries follow. An offset past the end gives an empty page.
        const qsizetype end = std::min<qsizetype>(length, qsizetype(request.offset) + request.limit);
        std::pair<QList<const MergedLiveChannel *>, QList<qint64>> page;
        for (qsizetype i = request.offset; i < end; ++i) {
            const MergedLiveChannel &channel = scope.channels()[(*positions)[size_t(i)]];
            page.first.append(&channel);
            page.second.append(channel.primary.id);
        }
        return page;
    };
    // Held until the entries are built, because page keeps bare pointers into this scope's
    // channels.
    std::shared_ptr<const MergedLiveScope> scope;
    std::pair<QList<const MergedLiveChannel *>, QList<qint64>> page;
    std::optional<LivePageChannelRows> rows;
    if (const std::optional<MergedLiveScopes::Cached> cached = m_scopes.peek(filter)) {
        // Reading the rows of the cached page is itself a turn of the database queue: when it is done, every
        // write queued before it has been counted, and the rows serve only when none came since the merge.
        page = pageOf(*cached->scope);
        LivePageChannelRows loaded = co_await rowsById(page.second);
        // A merge made at write count 41 is dropped when the count now reads 42. Comparing before
        // the rows have been read would miss a write that was still waiting in the queue.
        if (m_context.revisions.liveMergeInput() == cached->writes) {
            scope = cached->scope;
            rows = std::move(loaded);
        }
    }
    if (!scope) {
        // The filter can be given away here, since peek has already used it. The page is rebuilt
        // at once because its old pointers belong to the cached scope that was turned down.
        scope = co_await m_scopes.mergedLiveChannels(std::move(filter));
        page = pageOf(*scope);
        rows = co_await rowsById(page.second);
    }
    QList<AggregatedChannel> entries;
    for (const MergedLiveChannel *channel : std::as_const(page.first)) {
        // A channel whose primary row no longer exists is left out, so a page can hold fewer
        // entries than its limit without being the last one.
        const auto row = rows->constFind(channel->primary.id);
        if (row == rows->cend())
            continue;
        AggregatedChannel entry;
        // Name, favourite state and count come from the merged channel, while group, logo and
        // guide id come from its primary row as just read.
        entry.name = channel->displayName;
        entry.group = row->group;
        entry.logo = row->logo.value_or(QString());
        entry.tvgId = row->tvgId.value_or(QString());
        entry.streamUrl = QStringLiteral("");
        entry.isFavorite = channel->isFavorite;
        entry.firstChannelId = row->id;
        entry.count = channel->versions.size();
        // Set when the guide comes from another version than the one the entry shows; otherwise
        // the field keeps its default.
        if (channel->guideVersion && channel->guideVersion->id != row->id)
            entry.programmeChannelId = channel->guideVersion->id;
        entries.append(std::move(entry));
    }
    // The rows go along so that hydrate does not read the same ids a second time.
    co_return co_await hydrate(std::move(entries), request.profileId, std::move(rows));
}

// Reads the rows of a page in one database job. An id without a row is missing from the result, so
// callers look up each id and must be ready for a miss.
QCoro::Task<LivePageChannelRows> AggregatedLiveChannelPages::rowsById(QList<qint64> ids)
{
    auto job = [ids = std::move(ids)](DbSession &s) { return readLivePageChannelRows(s, ids); };
    co_return co_await m_context.db.read(std::move(job));
}

// Fills what the grouping queries and the merge leave open. Rows passed in must be keyed by the
// entries' firstChannelId; without them, one read fetches the rows for the whole page. An empty
// page returns before a span or a read is started.
QCoro::Task<QList<AggregatedChannel>> AggregatedLiveChannelPages::hydrate(QList<AggregatedChannel> entries, qint64 profileId,
                                                                          std::optional<LivePageChannelRows> loadedRows)
{
    if (entries.isEmpty())
        co_return entries;
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("hydrateAggregatedLiveChannels"),
                                     {{QStringLiteral("profileId"), profileId}, {QStringLiteral("items"), int(entries.size())}});
    try {
        LivePageChannelRows rows;
        if (loadedRows) {
            rows = std::move(*loadedRows);
        } else {
            QList<qint64> ids;
            for (const AggregatedChannel &entry : std::as_const(entries))
                ids.append(entry.firstChannelId);
            rows = co_await rowsById(std::move(ids));
        }
        span.mark(QStringLiteral("channel_rows_loaded"), {{QStringLiteral("rows"), int(rows.size())}});
        QHash<qint64, int> catchupDays;
        for (const LivePageChannelRow &row : std::as_const(rows)) {
            // Channels without catch-up stay out of the map. A window of null, zero or less
            // becomes the default: null gives 7, 0 gives 7, 3 stays 3.
            if (row.hasCatchup())
                catchupDays.insert(row.id, row.catchupDays.value_or(0) >= 1 ? int(*row.catchupDays) : kDefaultCatchupDays);
        }
        const QSet<qint64> replayReady = CatchupUtils::replayAvailableChannelIds(catchupDays);
        span.mark(QStringLiteral("replay_ready_computed"),
                  {{QStringLiteral("catchupCandidates"), int(catchupDays.size())}, {QStringLiteral("replayReady"), int(replayReady.size())}});
        // An entry whose row was not found stays in the list, with a blank address, no playlist
        // and no catch-up, so hydration does not change the length of a page.
        for (AggregatedChannel &entry : entries) {
            const auto row = rows.constFind(entry.firstChannelId);
            const bool found = row != rows.cend();
            entry.streamUrl = found ? row->streamUrl : QStringLiteral("");
            entry.playlistId = found ? std::optional<qint64>(row->playlistId) : std::nullopt;
            entry.hasCatchup = found && row->hasCatchup();
            entry.hasReplayAvailable = replayReady.contains(entry.firstChannelId);
        }
        span.end();
        co_return entries;
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
}

// Drops the search from its own copy of the request, so the total is that of the unsearched list.
QCoro::Task<qint64> AggregatedLiveChannelPages::getAggregatedLiveChannelsCount(AggregatedLiveRequest request)
{
    request.search.clear();
    co_return co_await getAggregatedLiveChannelsCountInternal(std::move(request));
}

QCoro::Task<qint64> AggregatedLiveChannelPages::getAggregatedLiveChannelsCountInternal(AggregatedLiveRequest request)
{
    const QStringList groupsIn = CatalogRowConversions::normalizeLiveTvGroupsIn(request.groupsIn);
    PerfSpan span = PerfTrace::start(kArea, QStringLiteral("getAggregatedLiveChannelsCount"), requestMeta(request, groupsIn));
    try {
        qint64 count = 0;
        if (request.mergeChannelVersions) {
            // The group order is not copied in, since a count does not depend on it. The search is
            // cleared too, so in this mode the result is the size of the unsearched scope.
            MergedLiveScopeFilter filter = scopeOf(request, groupsIn);
            filter.search.clear();
            const std::shared_ptr<const MergedLiveScope> scope = co_await m_scopes.mergedLiveChannels(std::move(filter));
            count = scope->channels().size();
        } else {
            SqlParams params{request.profileId};
            // The inner query yields one row per group and the outer one counts those rows, so the
            // result is a number of entries: three rows of one name in one group count as 1.
            QString sql = QStringLiteral("SELECT COUNT(*) AS cnt FROM ( SELECT 1 FROM channels c WHERE c.duration = -1 AND c.profile_id = ?");
            sql += CatalogSql::andGroupRule(QStringLiteral("c.\"group\""), groupsIn, request.group, params);
            sql += CatalogSql::andNotIn(QStringLiteral("c.\"group\""), request.excludeGroups, params);
            if (!request.search.isEmpty())
                sql += QStringLiteral(" AND") + CatalogSql::containsLike(QStringLiteral("c.name"), request.search, params);
            sql += hiddenChannelFilterSql(request, QStringLiteral("c.name"), QStringLiteral("c.\"group\""), groupsIn, params);
            sql += groupsIn.isEmpty() ? QStringLiteral(" GROUP BY c.name, c.\"group\") grouped") : QStringLiteral(" GROUP BY c.name) grouped");
            count = co_await CatalogReads::count(m_context.db, std::move(sql), std::move(params));
        }
        span.end({{QStringLiteral("count"), count}});
        co_return count;
    } catch (...) {
        span.fail(std::current_exception());
        throw;
    }
}
