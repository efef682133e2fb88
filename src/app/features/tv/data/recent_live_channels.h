#pragma once

// Turns the item ids of watch-history entries into the profile's live channel rows, in history order,
// each row once. Ids carry the column they name as a prefix ("tvg:", "url:", "src:", "name:"); a bare
// id is looked up as a tvg id first, then as a name.
#include "core/database/app_database.h"
#include "core/models/channel.h"

namespace RecentLiveChannels {

inline constexpr int kHistoryLimit = 50;

QCoro::Task<QList<Channel>> resolve(AppDatabase &db, qint64 profileId, QStringList itemIds);

} // namespace RecentLiveChannels
