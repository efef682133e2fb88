#pragma once

// The per-channel time offsets of a profile (whole minutes, positive moves a programme later), as the
// guide queries need them. The guide offsets repository provides them; a store without one shifts
// nothing.
#include <QHash>
#include <QSet>

#include <QCoro/QCoroTask>

class EpgOffsetsSource {
public:
    virtual ~EpgOffsetsSource() = default;

    // A channel without an entry has offset 0; empty for an empty set or a profile below 1.
    virtual QCoro::Task<QHash<qint64, int>> getEffectiveOffsetsForChannels(QSet<qint64> channelIds, qint64 profileId) = 0;
    // 0 when none, or when either id is below 1.
    virtual QCoro::Task<int> getEffectiveOffsetForChannel(qint64 channelId, qint64 profileId) = 0;
    // The largest absolute offset of any offset row of the profile; 0 when none or below 1.
    virtual QCoro::Task<int> getMaxAbsoluteOffsetMinutes(qint64 profileId) = 0;
};
