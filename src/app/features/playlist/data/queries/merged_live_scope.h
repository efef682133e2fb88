#pragma once

// The live rows of one scope (profile, groups, search, hidden channels) merged into channels across
// sources and names, kept for the last three scopes until the channel or hidden-channel tables change.
#include "core/concurrency/shared_task.h"
#include "domain/live/live_channel_version.h"
#include "features/playlist/data/queries/catalog_read_context.h"

#include <QStringList>

#include <memory>
#include <map>
#include <vector>

struct MergedLiveScopeFilter {
    qint64 profileId = 0;
    QString group{};
    // Normalised; wins over the group when not empty.
    QStringList groupsIn{};
    QSet<QString> excludedGroups{};
    QString search{};
    std::optional<QStringList> orderedGroups{};
    bool applyHiddenChannelFilter = false;
    bool showHiddenChannels = false;

    // Its eight parts as texts joined by U+001F.
    QString cacheKey() const;
};

// One merged scope, shared by the pages that read it on the event loop. The orders of its pages are
// worked out once each.
class MergedLiveScope {
public:
    enum class Order { byNameThenId, byIdDescending, byGroupThenName };

    explicit MergedLiveScope(QList<MergedLiveChannel> channels, bool groupOrdered);

    const QList<MergedLiveChannel> &channels() const { return m_channels; }
    // Positions into `channels` in the given order; the merged order itself when none is asked for.
    std::shared_ptr<const std::vector<int>> positions(std::optional<Order> order) const;

private:
    QList<MergedLiveChannel> m_channels;
    bool m_groupOrdered;
    std::vector<QString> m_lowerNames;
    std::vector<QString> m_lowerGroups;
    mutable std::map<int, std::shared_ptr<const std::vector<int>>> m_orders;
};

class MergedLiveScopes {
public:
    static constexpr int kCachedScopes = 3;

    explicit MergedLiveScopes(CatalogReadContext &context) : m_context(context) {}

    // The merged channels of the scope, from the cache while no write came since they were merged.
    QCoro::Task<std::shared_ptr<const MergedLiveScope>> mergedLiveChannels(MergedLiveScopeFilter filter);

    struct Cached {
        std::shared_ptr<const MergedLiveScope> scope;
        // The write revision it was merged at.
        qint64 writes = 0;
    };
    // The cached scope of the filter, without waiting for the writes queued before; the caller checks
    // its revision after a barrier.
    std::optional<Cached> peek(const MergedLiveScopeFilter &filter) const;

    // The scope's live rows as versions, by id.
    QCoro::Task<QList<LiveChannelVersion>> loadMergedLiveScope(QSet<QString> excludedGroups, qint64 profileId, QString group = {},
                                                               QStringList groupsIn = {}, QString search = {});

    // Merges the scope now; the cache is not looked at.
    QCoro::Task<std::shared_ptr<const MergedLiveScope>> mergeLiveScope(MergedLiveScopeFilter filter);

private:
    struct Entry {
        QString key;
        std::shared_ptr<const MergedLiveScope> scope;
        qint64 writes = 0;
    };

    CatalogReadContext &m_context;
    std::vector<Entry> m_cache;
    SingleFlight<QString, std::shared_ptr<const MergedLiveScope>> m_merges;
};
