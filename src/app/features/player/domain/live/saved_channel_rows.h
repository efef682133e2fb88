#pragma once

// The rows of the favourites and history views and of the recently watched strip: each stored channel
// becomes a one-version live row, marked as replayable when its source keeps an archive of it.
#include "core/models/aggregated_channel.h"

#include <QHash>

namespace SavedChannelRows {

// One version: the channel itself; favourite; no programme row of its own.
AggregatedChannel channelToAggregated(const Channel &channel);
// Channel id to archive days, for the channels that advertise catch-up with at least one day.
QHash<qint64, int> buildReplayAvailabilityQuery(const QList<Channel> &channels);
// The channels as rows, replay marked from the query above.
QList<AggregatedChannel> rowsOf(const QList<Channel> &channels);

} // namespace SavedChannelRows
