/*
 * Builds SQL for reads of the channels table and runs it through CatalogReads or directly on the
 * database. Values are pushed in the order in which their placeholders appear in the text, so a
 * new condition has to go in at the same place in both. A page request with search text is handed
 * to LiveChannelTextSearch instead. getAllGroups also asks the Xtream portals, whose category
 * cache it fills before reading it. Where the profile is optional, leaving it out widens the read
 * to every profile.
 */
#include "features/playlist/data/queries/live_channel_queries.h"

#include "core/concurrency/background_task.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/queries/catalog_reads.h"
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

namespace {

constexpr int kRecentChannels = 20;
const QString kCategory = QStringLiteral("LiveTV");

// A missing sort means the original order, by id. The three orders by date or rating all use the
// creation time, newest first, in these plain pages.
QString orderOf(std::optional<ChannelSortOption> sort)
{
    switch (sort.value_or(ChannelSortOption::original)) {
    case ChannelSortOption::alphabetical: return QStringLiteral(" ORDER BY name ASC");
    case ChannelSortOption::recentlyAdded:
    case ChannelSortOption::releaseDate:
    case ChannelSortOption::rating: return QStringLiteral(" ORDER BY created_at DESC");
    case ChannelSortOption::group: return QStringLiteral(" ORDER BY \"group\" ASC, name ASC");
    case ChannelSortOption::original: return QStringLiteral(" ORDER BY id ASC");
    }
    // Reached only by a value outside the enumeration, which then adds no ORDER BY.
    return {};
}

} // namespace

QCoro::Task<QList<Channel>> LiveChannelQueries::getLiveChannelsPaginated(LiveChannelPageRequest request)
{
    // Normalised before the branch, so the text search and the plain page apply the same group
    // rule.
    const QStringList groupsIn = CatalogRowConversions::normalizeLiveTvGroupsIn(request.groupsIn);
    if (!request.search.isEmpty()) {
        // The fields are filled by position, so this list must follow the member order of
        // LiveChannelSearchRequest. A search without a sort ties alphabetically, while a plain
        // page without one goes by id.
        LiveChannelSearchRequest search{request.hiddenGroups, request.group, groupsIn, request.limit, request.offset,
                                        request.profileId, request.search, request.sort.value_or(ChannelSortOption::alphabetical)};
        co_return co_await m_search.search(std::move(search));
    }
    SqlParams params{request.profileId};
    QString clause = QStringLiteral("WHERE profile_id = ? AND duration = -1");
    clause += CatalogSql::andGroupRule(QStringLiteral("\"group\""), groupsIn, request.group, params);
    clause += CatalogSql::andNotIn(QStringLiteral("\"group\""), request.hiddenGroups, params);
    clause += orderOf(request.sort) + QStringLiteral(" LIMIT ? OFFSET ?");
    // SQLite takes a negative LIMIT as no limit, so the default of -1 returns all rows from the
    // offset on.
    params.push_back(request.limit);
    params.push_back(request.offset);
    co_return co_await CatalogReads::channels(m_context.db, std::move(clause), std::move(params));
}

// Counts in SQL alone. The search text is matched as a part of the name, without the fuzzy scoring
// of the paged search, so this count and the number of ranked results can differ.
QCoro::Task<qint64> LiveChannelQueries::getLiveChannelsCount(QSet<QString> hiddenGroups, QString group, QStringList groupsIn,
                                                             qint64 profileId, QString search)
{
    SqlParams params;
    QString sql = QStringLiteral("SELECT COUNT(id) FROM channels WHERE duration = -1");
    if (profileId > 0) {
        sql += QStringLiteral(" AND profile_id = ?");
        params.push_back(profileId);
    }
    sql += CatalogSql::andGroupRule(QStringLiteral("\"group\""), CatalogRowConversions::normalizeLiveTvGroupsIn(groupsIn), group, params);
    sql += CatalogSql::andNotIn(QStringLiteral("\"group\""), hiddenGroups, params);
    if (!search.isEmpty())
        sql += QStringLiteral(" AND") + CatalogSql::containsLike(QStringLiteral("name"), search, params);
    co_return co_await CatalogReads::count(m_context.db, std::move(sql), std::move(params));
}

// Collects names in two passes, portal categories and then stored groups, and keeps the first
// place of a name that occurs again. With portal categories News and Sports and stored groups
// Sports and Local, the result is News, Sports, Local.
QCoro::Task<QStringList> LiveChannelQueries::getAllGroups(std::optional<qint64> profileId)
{
    SqlParams params;
    QString sql = QStringLiteral("SELECT \"group\" FROM channels");
    if (profileId) {
        sql += QStringLiteral(" WHERE profile_id = ?");
        params.push_back(*profileId);
    }
    // The smallest id of a group marks its first row, so groups come in the order in which they
    // were first stored.
    sql += QStringLiteral(" GROUP BY \"group\" ORDER BY MIN(id) ASC");
    const QStringList stored = co_await CatalogReads::texts(m_context.db, std::move(sql), std::move(params));

    const std::vector<PlaylistRecord> portals = co_await m_context.rows.getXtreamPlaylists(profileId);
    QStringList groups;
    for (const PlaylistRecord &portal : portals) {
        // A portal that cannot be reached costs only its own categories, not the other sources' groups.
        std::exception_ptr failure;
        try {
            // Has to finish before listOf below, which reads the cached categories of this portal.
            co_await m_context.xtream.live().ensureCategoriesCached(portal);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure) {
            // The error text passes through redactedErrorText before it reaches the log.
            diagnostics().warning(kCategory, QStringLiteral("Live categories of playlist %1 unavailable: %2")
                                                 .arg(portal.id)
                                                 .arg(redactedErrorText(failure)));
            continue;
        }
        const XtreamCategoryList categories = m_context.xtream.context().liveCategories.listOf(portal.id);
        const auto add = [&groups](const QString &name) {
            if (!groups.contains(name))
                groups.append(name);
        };
        // The order list gives the sequence of the categories; an id without a name is skipped. If
        // the list is empty, the names are taken as their container yields them.
        if (!categories.order.isEmpty()) {
            for (const qint64 id : categories.order) {
                if (categories.names.contains(id))
                    add(categories.names.value(id));
            }
        } else {
            for (const QString &name : categories.names)
                add(name);
        }
    }
    for (const QString &group : stored) {
        if (!groups.contains(group))
            groups.append(group);
    }
    co_return moveUncategorizedGroupToEnd(groups.isEmpty() ? stored : groups);
}

// Splits the list in two and joins it again, so both parts keep their inner order. The comparison
// ignores case and surrounding spaces, but the name keeps its spelling: "UNCATEGORIZED", "News",
// "Sports" becomes "News", "Sports", "UNCATEGORIZED".
QStringList LiveChannelQueries::moveUncategorizedGroupToEnd(QStringList groups)
{
    if (groups.size() < 2)
        return groups;
    QStringList others;
    QStringList uncategorized;
    for (const QString &group : std::as_const(groups)) {
        if (TextSpaces::trimmed(group).toLower() == QLatin1String("uncategorized"))
            uncategorized.append(group);
        else
            others.append(group);
    }
    if (uncategorized.isEmpty())
        return groups;
    return others + uncategorized;
}

// An unknown id gives an empty optional, not an error.
QCoro::Task<std::optional<Channel>> LiveChannelQueries::getChannelById(qint64 channelId)
{
    QCoro::Task<QList<Channel>> read = CatalogReads::channels(m_context.db, QStringLiteral("WHERE id = ?"), {channelId});
    const QList<Channel> channels = co_await std::move(read);
    if (channels.isEmpty())
        co_return std::nullopt;
    co_return channels.front();
}

// Always reads from offset 0, so there is no second page to ask for. There is no condition on
// duration, so rows that are not live are included.
QCoro::Task<QList<Channel>> LiveChannelQueries::getChannelsPaginated(std::optional<qint64> profileId)
{
    if (profileId)
        return CatalogReads::channels(m_context.db, QStringLiteral("WHERE profile_id = ? ORDER BY created_at DESC LIMIT ? OFFSET 0"),
                                      {*profileId, kRecentChannels});
    return CatalogReads::channels(m_context.db, QStringLiteral("ORDER BY created_at DESC LIMIT ? OFFSET 0"), {kRecentChannels});
}

// Matches the stored group name exactly, without normalising it. No order is asked for, so callers
// must not rely on one.
QCoro::Task<QList<Channel>> LiveChannelQueries::getChannelsByGroup(QString group, std::optional<qint64> profileId)
{
    if (profileId)
        return CatalogReads::channels(m_context.db, QStringLiteral("WHERE \"group\" = ? AND profile_id = ?"), {std::move(group), *profileId});
    return CatalogReads::channels(m_context.db, QStringLiteral("WHERE \"group\" = ?"), {std::move(group)});
}

QCoro::Task<QList<Channel>> LiveChannelQueries::getAllChannels(std::optional<qint64> profileId)
{
    if (profileId)
        return CatalogReads::channels(m_context.db, QStringLiteral("WHERE profile_id = ?"), {*profileId});
    // An empty clause reads the whole table.
    return CatalogReads::channels(m_context.db, QString(), {});
}

// LIMIT 1 lets SQLite stop at the first live row, and only the id is read, so the check stays
// cheap on a large catalog.
QCoro::Task<bool> LiveChannelQueries::hasAnyLiveChannels(std::optional<qint64> profileId)
{
    SqlParams params;
    QString sql = QStringLiteral("SELECT id FROM channels WHERE duration = -1");
    if (profileId) {
        sql += QStringLiteral(" AND profile_id = ?");
        params.push_back(*profileId);
    }
    sql += QStringLiteral(" LIMIT 1");
    auto job = [sql, params](DbSession &s) { return s.queryOne(sql, params).has_value(); };
    co_return co_await m_context.db.read(std::move(job));
}

// Groups without rows have no key in the result, and names that occur more than once are kept as
// often as they occur.
QCoro::Task<QHash<QString, QStringList>> LiveChannelQueries::getLiveChannelRawNamesByGroup(QSet<QString> groups, qint64 profileId)
{
    // With no groups there is nothing to look up, so the database is not read.
    if (groups.isEmpty())
        co_return QHash<QString, QStringList>();
    SqlParams params{profileId};
    const QString sql = QStringLiteral("SELECT \"group\", name, original_name FROM channels WHERE profile_id = ?")
        + CatalogSql::andIn(QStringLiteral("\"group\""), QStringList(groups.cbegin(), groups.cend()), params);
    auto job = [sql, params](DbSession &s) {
        QHash<QString, QStringList> names;
        for (const SqlRow &row : s.query(sql, params)) {
            const SqlValue &original = row.at(2);
            // Only a NULL original name falls back to the name; an empty one is kept as it is.
            names[row.at(0).toText()].append(original.isNull() ? row.at(1).toText() : original.toText());
        }
        return names;
    };
    co_return co_await m_context.db.read(std::move(job));
}
