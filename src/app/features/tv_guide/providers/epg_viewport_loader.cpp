/*
 * Gathers one guide window in up to three awaited steps: the channel page, the programme slices of
 * those channels, then their offsets. The later steps work from the ids of the first, so an empty
 * page skips both.
 */
#include "features/tv_guide/providers/epg_viewport_loader.h"

#include "features/epg/data/store/epg_offsets_source.h"
#include "features/epg/data/store/epg_repository.h"

#include <QElapsedTimer>

QCoro::Task<EpgViewportData> loadEpgViewport(EpgViewportQuery query, GuideChannelPageRequest page,
                                             EpgViewportSources sources)
{
    QElapsedTimer stopwatch;
    stopwatch.start();
    // The query's group and bounds overwrite those of the request, and its search is dropped; the
    // profile, hidden groups, merged groups and order stay as given.
    page.group = query.group ? std::optional<QString>(query.group->trimmed()) : std::nullopt;
    page.limit = query.channelLimit;
    page.offset = query.channelOffset;
    page.search.reset();
    const std::optional<qint64> profileId = page.profileId;
    GuideChannelPage channels = co_await sources.pages.load(page);

    EpgViewportData data;
    data.windowStart = query.windowStart;
    data.windowEnd = query.windowEnd();
    data.profileId = profileId;
    data.totalChannels = channels.totalCount;
    // The page loader may have moved the offset; its empty page reports 0, so the offset asked for
    // is kept then.
    data.channelOffset = channels.totalCount == 0 ? query.channelOffset : channels.offset;
    if (!channels.channels.isEmpty()) {
        QSet<qint64> ids;
        for (const Channel &channel : channels.channels)
            ids.insert(channel.id);
        data.slicesByChannel = co_await sources.programmes.getProgramSlicesForWindow(ids, profileId, data.windowStart,
                                                                                     data.windowEnd);
        if (profileId && sources.offsets)
            data.offsetsByChannel = co_await sources.offsets->getEffectiveOffsetsForChannels(ids, *profileId);
        data.channels = std::move(channels.channels);
        // Channels with 3 and 5 slices add up to 8.
        for (const QList<EpgProgramSlice> &slices : std::as_const(data.slicesByChannel))
            data.sliceCount += int(slices.size());
    }
    data.loadMs = int(stopwatch.elapsed());
    co_return data;
}
