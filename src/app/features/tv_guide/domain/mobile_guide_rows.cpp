/*
 * Builds the phone guide's rows by merging channel versions, then sorting the merged rows into two
 * lists. One test serves both steps, so a row lands among those without programmes exactly when
 * none of its channels has one.
 */
#include "features/tv_guide/domain/mobile_guide_rows.h"

#include "features/tv_guide/domain/tv_guide_channel_rows.h"

namespace {

bool hasProgrammes(const QHash<qint64, NowNextPair> &nowNext, qint64 channelId)
{
    const auto pair = nowNext.constFind(channelId);
    return pair != nowNext.constEnd() && (pair->now || pair->next);
}

} // namespace

MobileGuideRows MobileGuideRows::of(const QList<Channel> &channels, const QHash<qint64, NowNextPair> &nowNext)
{
    const TvGuideChannelRows merged =
        mergeChannelVersionsWhere(channels, [&nowNext](const Channel &channel) { return hasProgrammes(nowNext, channel.id); });
    MobileGuideRows rows;
    for (const Channel &channel : merged.channels)
        (hasProgrammes(nowNext, channel.id) ? rows.withProgrammes : rows.withoutProgrammes).append(channel);
    // Keyed by the row channel's id; single-channel rows are absent here, and versionCountOf
    // answers 1 for them.
    for (auto it = merged.versionsByChannelId.constBegin(); it != merged.versionsByChannelId.constEnd(); ++it)
        rows.versionCounts.insert(it.key(), int(it->size()));
    return rows;
}
