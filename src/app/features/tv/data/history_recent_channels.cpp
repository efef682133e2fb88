#include "features/tv/data/history_recent_channels.h"

#include "features/history/data/history_repository.h"

QCoro::Task<QStringList> HistoryRecentChannels::recentChannelItemIds(QString profileId, int limit)
{
    const std::vector<PlaybackProgressData> entries = co_await m_history.getRecentChannels(profileId, limit);
    QStringList ids;
    for (const PlaybackProgressData &entry : entries)
        ids << entry.itemId;
    co_return ids;
}
