#pragma once

// The key and the value of one guide window: a page of channels with their programme slices between two
// instants, and the rule that sends the grid to its compact now/next list when a load is too heavy.
#include "core/models/channel.h"
#include "features/epg/domain/epg_guide_queries_types.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

struct EpgViewportQuery {
    // Only the calendar day takes part in the key.
    QDateTime date;
    std::optional<QString> group;
    QDateTime windowStart;
    int windowHours = 6;
    int channelOffset = 0;
    int channelLimit = 120;

    QDateTime windowEnd() const { return windowStart.addSecs(qint64(windowHours) * 3600); }

    // Same local day and hour, the minute cut down to a quarter hour, seconds dropped.
    static QDateTime canonicalWindowStart(const QDateTime &time);

    bool operator==(const EpgViewportQuery &other) const;
};

size_t qHash(const EpgViewportQuery &query, size_t seed = 0);

struct EpgViewportData {
    QDateTime windowStart;
    QDateTime windowEnd;
    QList<Channel> channels;
    int totalChannels = 0;
    int channelOffset = 0;
    QHash<qint64, QList<EpgProgramSlice>> slicesByChannel;
    QHash<qint64, int> offsetsByChannel;
    int sliceCount = 0;
    int loadMs = 0;
    std::optional<qint64> profileId;

    bool hasMoreChannels() const { return channelOffset + channels.size() < totalChannels; }
    int offsetForChannel(qint64 channelId) const { return offsetsByChannel.value(channelId, 0); }
};

struct EpgCompactFallbackRule {
    static constexpr int kMaxLoadMs = 1500;
    static constexpr int kMaxSlices = 12000;

    // Strictly above either limit.
    static bool applies(int loadMs, int sliceCount) { return loadMs > kMaxLoadMs || sliceCount > kMaxSlices; }
};
