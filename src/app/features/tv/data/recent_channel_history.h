#pragma once

// What the recently watched live channels need of the watch history: the item ids of a profile's
// newest "CHANNEL" entries ("tvg:", "url:", "src:" or "name:" followed by the value, or a bare legacy
// id), newest first. The profile "default" has none.
#include <QStringList>

#include <QCoro/QCoroTask>

class RecentChannelHistory {
public:
    virtual ~RecentChannelHistory() = default;
    virtual QCoro::Task<QStringList> recentChannelItemIds(QString profileId, int limit) = 0;
};
