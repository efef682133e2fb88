/*
 * Loads the live rows of a scope, merges them into channels, filters these by the hidden names and
 * keeps the result with the write revision it belongs to. A request first waits for the revisions
 * to settle, then takes the cached scope if its revision still matches, and otherwise joins or
 * starts a merge. The finished scope is shared and immutable except for its page orders, which it
 * works out on first use and remembers.
 */
#include "features/playlist/data/queries/merged_live_scope.h"

#include "core/database/tables/hidden_channels_table.h"
#include "core/providers/run_off_main_isolate.h"
#include "domain/live/live_channel_merge.h"
#include "features/playlist/data/queries/catalog_sql.h"

#include <algorithm>
#include <numeric>

namespace {

const QChar kPartSeparator(0x1F);
const QChar kListSeparator(0x1E);

QString textOrNull(const std::optional<QString> &text)
{
    return text ? *text : QStringLiteral("null");
}

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// What the merge job needs, gathered beforehand so that it reads no database. Unset
// `hiddenNameKeys` means no filtering at all; an empty set means filtering with nothing hidden, so
// asking for the hidden channels then gives none.
struct MergeInput {
    QList<LiveChannelVersion> versions;
    std::optional<QStringList> orderedGroups;
    std::optional<QSet<QString>> hiddenNameKeys;
    bool showHidden = false;
};

// One hidden name is enough: a channel merged from three versions counts as hidden as a whole when
// just one of them, or the merged display name, has a hidden key.
bool isHidden(const MergedLiveChannel &channel, const QSet<QString> &hiddenNameKeys)
{
    if (hiddenNameKeys.contains(liveChannelNameKey(channel.displayName)))
        return true;
    return std::any_of(channel.versions.cbegin(), channel.versions.cend(),
                       [&hiddenNameKeys](const LiveChannelVersion &version) { return hiddenNameKeys.contains(version.nameKey()); });
}

std::shared_ptr<const MergedLiveScope> mergeJob(const MergeInput &input)
{
    QList<MergedLiveChannel> merged = mergeLiveChannelVersions(input.versions, input.orderedGroups);
    if (input.hiddenNameKeys) {
        // Keeps the channels whose hidden state equals `showHidden`: true leaves the hidden ones
        // alone, false leaves only the others.
        merged.removeIf([&input](const MergedLiveChannel &channel) { return isHidden(channel, *input.hiddenNameKeys) != input.showHidden; });
    }
    return std::make_shared<const MergedLiveScope>(std::move(merged), input.orderedGroups.has_value());
}

} // namespace

// Every field that affects the merge must be part of this, or two different scopes would share an
// entry. The kept and excluded groups are sorted, as their order does not matter to the query;
// `orderedGroups` keeps its order, so A, B and B, A are different scopes.
QString MergedLiveScopeFilter::cacheKey() const
{
    QStringList sortedGroups = groupsIn;
    std::sort(sortedGroups.begin(), sortedGroups.end());
    const QStringList parts = {
        QString::number(profileId),
        group.isEmpty() ? QStringLiteral("null") : group,
        sortedGroups.join(kListSeparator),
        CatalogSql::sortedJoined(excludedGroups, kListSeparator),
        search.isEmpty() ? QStringLiteral("null") : search,
        orderedGroups ? orderedGroups->join(kListSeparator) : textOrNull(std::nullopt),
        flag(applyHiddenChannelFilter),
        flag(showHiddenChannels),
    };
    return parts.join(kPartSeparator);
}

// Lower-cases the names and groups once, in step with the channels, so that the sorts need not do
// it at each comparison.
MergedLiveScope::MergedLiveScope(QList<MergedLiveChannel> channels, bool groupOrdered)
    : m_channels(std::move(channels))
    , m_groupOrdered(groupOrdered)
{
    m_lowerNames.reserve(size_t(m_channels.size()));
    m_lowerGroups.reserve(size_t(m_channels.size()));
    for (const MergedLiveChannel &channel : std::as_const(m_channels)) {
        m_lowerNames.push_back(channel.displayName.toLower());
        m_lowerGroups.push_back(channel.primary.groupName.toLower());
    }
}

// Fills the map from a const method and without a lock, so calls must stay on one thread. Slot -1
// holds the merged order, which is no value of the enum.
std::shared_ptr<const std::vector<int>> MergedLiveScope::positions(std::optional<Order> order) const
{
    const int slot = order ? int(*order) : -1;
    if (const auto it = m_orders.find(slot); it != m_orders.end())
        return it->second;
    auto sorted = std::make_shared<std::vector<int>>(size_t(m_channels.size()));
    std::iota(sorted->begin(), sorted->end(), 0);
    if (order) {
        const auto idOf = [this](int i) { return m_channels[i].primary.id; };
        const auto before = [&](int a, int b) {
            // In a scope with ordered groups the groups stay in their order whatever sort is asked
            // for; the sort applies only within a group. The first id keeps apart groups of equal
            // order.
            if (m_groupOrdered) {
                const MergedLiveChannel &x = m_channels[a];
                const MergedLiveChannel &y = m_channels[b];
                if (x.groupOrder != y.groupOrder)
                    return x.groupOrder < y.groupOrder;
                if (x.groupFirstId != y.groupFirstId)
                    return x.groupFirstId < y.groupFirstId;
            }
            switch (*order) {
            case Order::byIdDescending:
                return idOf(a) > idOf(b);
            case Order::byGroupThenName:
                if (m_lowerGroups[size_t(a)] != m_lowerGroups[size_t(b)])
                    return m_lowerGroups[size_t(a)] < m_lowerGroups[size_t(b)];
                // Within one group the order is that of names and then ids, so the next case
                // finishes the comparison.
                [[fallthrough]];
            case Order::byNameThenId:
                if (m_lowerNames[size_t(a)] != m_lowerNames[size_t(b)])
                    return m_lowerNames[size_t(a)] < m_lowerNames[size_t(b)];
                // std::sort is not stable, so equal names need the id to come out in a fixed order
                // from one merge to the next.
                return idOf(a) < idOf(b);
            }
            return false;
        };
        std::sort(sorted->begin(), sorted->end(), before);
    }
    m_orders.emplace(slot, sorted);
    return sorted;
}

QCoro::Task<QList<LiveChannelVersion>> MergedLiveScopes::loadMergedLiveScope(QSet<QString> excludedGroups, qint64 profileId, QString group,
                                                                             QStringList groupsIn, QString search)
{
    // The profile id fills the first placeholder. The helpers below append their parameters as
    // they add text, so the calls must keep the order of the conditions.
    SqlParams params{profileId};
    QString sql = QStringLiteral("SELECT c.id AS id, c.name AS name, c.\"group\" AS group_name, c.epg_channel_id AS epg_channel_id, "
                                 "c.tvg_id AS tvg_id, c.is_favorite AS is_favorite FROM channels c "
                                 "WHERE c.duration = -1 AND c.profile_id = ?");
    sql += CatalogSql::andGroupRule(QStringLiteral("c.\"group\""), groupsIn, group, params);
    sql += CatalogSql::andNotIn(QStringLiteral("c.\"group\""), excludedGroups, params);
    if (!search.isEmpty())
        sql += QStringLiteral(" AND") + CatalogSql::containsLike(QStringLiteral("c.name"), search, params);
    // LiveVersionIndex::versionWithId searches these rows by halves and needs this order.
    sql += QStringLiteral(" ORDER BY c.id");
    // Holds its own copies of the query and parameters, and returns plain versions, so nothing in
    // the result refers to the session's rows.
    auto job = [sql, params](DbSession &s) {
        QList<LiveChannelVersion> versions;
        const auto optionalText = [](const SqlValue &value) { return value.isNull() ? std::nullopt : std::optional<QString>(value.toText()); };
        for (const SqlRow &row : s.query(sql, params)) {
            // Only a non-zero integer counts as a favourite; a null or a value of another type
            // gives false.
            versions.append(LiveChannelVersion(row.at(0).integer(), row.at(1).toText(), row.at(2).toText(), optionalText(row.at(3)),
                                               optionalText(row.at(4)), row.at(5).isInteger() && row.at(5).integer() != 0));
        }
        return versions;
    };
    co_return co_await m_context.db.read(std::move(job));
}

QCoro::Task<std::shared_ptr<const MergedLiveScope>> MergedLiveScopes::mergeLiveScope(MergedLiveScopeFilter filter)
{
    MergeInput input;
    input.versions = co_await loadMergedLiveScope(filter.excludedGroups, filter.profileId, filter.group, filter.groupsIn, filter.search);
    input.orderedGroups = filter.orderedGroups;
    input.showHidden = filter.showHiddenChannels;
    // The hidden names are read only when the filter is on. They go through the same key function
    // that `isHidden` applies to the display name, so both sides compare alike.
    if (filter.applyHiddenChannelFilter) {
        const qint64 profileId = filter.profileId;
        auto job = [profileId](DbSession &s) {
            QSet<QString> keys;
            for (const HiddenChannel &row : s.select<HiddenChannelsTable>(QStringLiteral("WHERE profile_id = ?"), {profileId}))
                keys.insert(liveChannelNameKey(row.channelName));
            return keys;
        };
        input.hiddenNameKeys = co_await m_context.db.read(std::move(job));
    }
    const int size = int(input.versions.size());
    co_return co_await runOffMainIsolate(mergeJob, std::move(input), QStringLiteral("live-channel-merge"), size);
}

// Returns the entry even if writes have come since, with its revision for the caller to compare.
// An absent value means only that the key is not cached.
std::optional<MergedLiveScopes::Cached> MergedLiveScopes::peek(const MergedLiveScopeFilter &filter) const
{
    const QString key = filter.cacheKey();
    const auto cached = std::find_if(m_cache.cbegin(), m_cache.cend(), [&key](const Entry &entry) { return entry.key == key; });
    if (cached == m_cache.cend())
        return std::nullopt;
    return Cached{cached->scope, cached->writes};
}

QCoro::Task<std::shared_ptr<const MergedLiveScope>> MergedLiveScopes::mergedLiveChannels(MergedLiveScopeFilter filter)
{
    const QString key = filter.cacheKey();
    // Must come before the revision is read, so that writes already queued are counted in it.
    co_await m_context.revisions.settle();
    const qint64 writes = m_context.revisions.liveMergeInput();
    // Const: QCoro moves out of a non-const lvalue given to co_return.
    const auto cached = std::find_if(m_cache.cbegin(), m_cache.cend(), [&key](const Entry &entry) { return entry.key == key; });
    if (cached != m_cache.cend() && cached->writes == writes)
        co_return cached->scope;

    // The revision is part of the key, so callers at the same revision share one merge, while one
    // that comes after a write does not join a merge begun before it.
    const QString flightKey = key + kPartSeparator + QString::number(writes);
    SharedTask<std::shared_ptr<const MergedLiveScope>> merge =
        m_merges.run(flightKey, [this, &filter] { return mergeLiveScope(filter); });
    std::shared_ptr<const MergedLiveScope> scope = co_await merge;

    // Other callers may have stored this scope or evicted entries during the merge, so the list is
    // searched again by key. The entry keeps the revision read before the merge, so a write made
    // meanwhile causes a new merge at the next request.
    std::erase_if(m_cache, [&key](const Entry &entry) { return entry.key == key; });
    // Drops the scope stored longest ago, however recently it was read.
    if (m_cache.size() >= size_t(kCachedScopes))
        m_cache.erase(m_cache.begin());
    m_cache.push_back(Entry{key, scope, writes});
    co_return scope;
}
