#pragma once

// The live TV browser's channel list: one entry per channel name (per group, or across a merged
// category) with the number of rows behind it, paged in SQL; or, with smart grouping, one entry per
// merged channel across sources, paged from the merged scope.
#include "core/database/tables/channels_table.h"
#include "core/models/aggregated_channel.h"
#include "core/models/channel_sort_option.h"
#include "features/playlist/data/queries/live_page_channel_rows.h"
#include "features/playlist/data/queries/merged_live_scope.h"

struct AggregatedLiveRequest {
    int limit = 30;
    // Smart grouping: merge the versions of a channel across sources and names.
    bool mergeChannelVersions = false;
    int offset = 0;
    qint64 profileId = 0;
    bool applyHiddenChannelFilter = false;
    // With the filter on: only the hidden channels instead of only the others.
    bool showHiddenChannels = false;
    QSet<QString> excludeGroups{};
    QString group{};
    // One merged category: entries group by name across these groups; wins over `group`.
    QStringList groupsIn{};
    // The user's group order.
    std::optional<QStringList> orderedGroups{};
    QString search{};
    std::optional<ChannelSortOption> sort{};
};

class AggregatedLiveChannelPages {
public:
    AggregatedLiveChannelPages(CatalogReadContext &context, MergedLiveScopes &scopes) : m_context(context), m_scopes(scopes) {}

    QCoro::Task<QList<AggregatedChannel>> getAggregatedLiveChannelsPaginated(AggregatedLiveRequest request);
    // The number of entries the pages go through (limit, offset, order and search are not looked at).
    QCoro::Task<qint64> getAggregatedLiveChannelsCount(AggregatedLiveRequest request);
    // The same with a search (not applied in merge mode); the lazy live loading counts with it.
    QCoro::Task<qint64> getAggregatedLiveChannelsCountInternal(AggregatedLiveRequest request);

    // " AND [NOT] EXISTS (...)" against `hidden_channels` for the row's name and group columns; a merged
    // category hides an entry whose name is hidden in any of its groups.
    static QString hiddenChannelFilterSql(const AggregatedLiveRequest &request, const QString &nameColumn, const QString &groupColumn,
                                          const QStringList &mergedGroupsScope, SqlParams &params);

private:
    QCoro::Task<QList<AggregatedChannel>> groupedPage(AggregatedLiveRequest request, QStringList groupsIn);
    QCoro::Task<QList<AggregatedChannel>> pageByGroupOrder(AggregatedLiveRequest request);
    QCoro::Task<QList<AggregatedChannel>> mergedPage(AggregatedLiveRequest request, QStringList groupsIn);
    QCoro::Task<QList<AggregatedChannel>> hydrate(QList<AggregatedChannel> entries, qint64 profileId,
                                                  std::optional<LivePageChannelRows> loadedRows = std::nullopt);
    QCoro::Task<LivePageChannelRows> rowsById(QList<qint64> ids);
    QCoro::Task<QList<AggregatedChannel>> readEntries(QString sql, SqlParams params);
    static MergedLiveScopeFilter scopeOf(const AggregatedLiveRequest &request, const QStringList &groupsIn);

    CatalogReadContext &m_context;
    MergedLiveScopes &m_scopes;
};
