#pragma once

// Guide time offsets set by a test, per channel id, for the readers that shift programmes by them.
#include "features/epg/data/store/epg_offsets_source.h"

#include <algorithm>
#include <cstdlib>

class FakeEpgOffsets final : public EpgOffsetsSource {
public:
    QCoro::Task<QHash<qint64, int>> getEffectiveOffsetsForChannels(QSet<qint64> channelIds, qint64) override
    {
        QHash<qint64, int> found;
        for (const qint64 id : channelIds)
            if (minutes.contains(id))
                found.insert(id, minutes.value(id));
        co_return found;
    }
    QCoro::Task<int> getEffectiveOffsetForChannel(qint64 channelId, qint64) override { co_return minutes.value(channelId); }
    QCoro::Task<int> getMaxAbsoluteOffsetMinutes(qint64) override
    {
        int largest = 0;
        for (const int offset : minutes)
            largest = std::max(largest, std::abs(offset));
        co_return largest;
    }
    QHash<qint64, int> minutes;
};
