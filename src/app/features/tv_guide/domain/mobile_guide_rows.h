#pragma once

// The rows of the phone guide: the channels of one live channel make one row, as in the remote-control
// guide, standing for it the first channel with a programme on air or next; the rows are then split into
// those with such a programme and those without, and every merged row tells its number of versions.
#include "core/models/channel.h"
#include "features/epg/domain/epg_guide_queries_types.h"

#include <QHash>
#include <QList>

struct MobileGuideRows {
    QList<Channel> withProgrammes;
    QList<Channel> withoutProgrammes;
    // Only rows of two or more channels.
    QHash<qint64, int> versionCounts;

    int versionCountOf(qint64 rowChannelId) const { return versionCounts.value(rowChannelId, 1); }

    static MobileGuideRows of(const QList<Channel> &channels, const QHash<qint64, NowNextPair> &nowNext);
};
