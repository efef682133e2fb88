#pragma once

// The recently watched live channels' ids, read from the watch history.
#include "features/tv/data/recent_channel_history.h"

class HistoryRepository;

class HistoryRecentChannels final : public RecentChannelHistory {
public:
    explicit HistoryRecentChannels(HistoryRepository &history) : m_history(history) {}
    QCoro::Task<QStringList> recentChannelItemIds(QString profileId, int limit) override;

private:
    HistoryRepository &m_history;
};
