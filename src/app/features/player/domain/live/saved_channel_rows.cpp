/*
 * Turns stored channels into list rows of one version each and marks those that can be replayed.
 * rowsOf collects the archive days of the whole list first, has CatchupUtils reduce them to a set
 * of ids, then builds the rows in input order and looks each id up in that set.
 */
#include "features/player/domain/live/saved_channel_rows.h"

#include "core/utils/catchup_utils.h"

#include <algorithm>
#include <limits>

namespace SavedChannelRows {

AggregatedChannel channelToAggregated(const Channel &channel)
{
    AggregatedChannel row;
    row.name = channel.name;
    row.group = channel.group;
    row.logo = channel.logo;
    row.tvgId = channel.tvgId;
    row.streamUrl = channel.streamUrl;
    row.isFavorite = true;
    row.firstChannelId = channel.id;
    row.count = 1;
    row.itemType = Channel::kChannelItemType();
    row.playlistId = channel.playlistId;
    row.hasCatchup = CatchupUtils::channelAdvertisesCatchup(channel);
    row.variants = {channel};
    return row;
}

QHash<qint64, int> buildReplayAvailabilityQuery(const QList<Channel> &channels)
{
    QHash<qint64, int> days;
    for (const Channel &channel : channels) {
        // A missing day count becomes 0 and fails the test below, even when the channel advertises
        // catch-up.
        const qint64 archive = channel.catchupDays.value_or(0);
        // The 64-bit count is capped before the cast, so a huge value cannot turn negative as an
        // int.
        if (CatchupUtils::channelAdvertisesCatchup(channel) && archive >= 1)
            days.insert(channel.id, static_cast<int>(std::min<qint64>(archive, std::numeric_limits<int>::max())));
    }
    return days;
}

QList<AggregatedChannel> rowsOf(const QList<Channel> &channels)
{
    const QSet<qint64> replay = CatchupUtils::replayAvailableChannelIds(buildReplayAvailabilityQuery(channels));
    QList<AggregatedChannel> rows;
    rows.reserve(channels.size());
    for (const Channel &channel : channels) {
        AggregatedChannel row = channelToAggregated(channel);
        row.hasReplayAvailable = replay.contains(channel.id);
        rows.append(row);
    }
    return rows;
}

} // namespace SavedChannelRows
