#pragma once

// One guide row per channel as the user sees it: the channels of one live channel (several sources or
// qualities, as the live list merges them) become one row, whose row channel is the first that passes
// a test (the first with programmes in the window, say) and whose name is the merged channel's display
// name; the other channels are the row's versions. The remembered version of a row is stored under the
// row key, as the version identity.
#include "core/models/channel.h"
#include "features/epg/domain/epg_guide_queries_types.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TvGuideChannelRows {
public:
    // One per row, in the place of the row's first channel in the input.
    QList<Channel> channels;
    // Only rows of two or more channels: the row channel first, then the others in input order.
    QHash<qint64, QList<Channel>> versionsByChannelId;

    // The row's versions, or the channel alone.
    QList<Channel> versionsOf(const Channel &rowChannel) const;
    // The versions that can replay the programme; without one, those that offer catch-up at all.
    QList<Channel> replayVersionsOf(const Channel &rowChannel, const std::optional<Program> &program,
                                    const Clock &clock = Clock::system()) const;
    // The preferred version when it can replay, else the first that can.
    std::optional<Channel> replayVersion(const Channel &rowChannel, const Channel &preferred,
                                         const std::optional<Program> &program, const Clock &clock = Clock::system()) const;
    // The remembered version of the row (by its identity), else the row channel.
    Channel versionWithIdentity(const Channel &rowChannel, const QString &identity) const;
};

TvGuideChannelRows mergeChannelVersionsWhere(const QList<Channel> &channels, const std::function<bool(const Channel &)> &standsForRow);
// A channel with programmes in the window stands for its row.
TvGuideChannelRows mergeChannelVersions(const QList<Channel> &channels, const QHash<qint64, QList<EpgProgramSlice>> &slicesByChannel);

// The name key of the row channel, "|", and its guide key (empty without one).
QString channelRowKey(const Channel &channel);
// The channel's group, "|", and its original name, else its name.
QString channelVersionIdentity(const Channel &channel);
// What tells a version from the others of its row: its cleaned group and the quality word of its name,
// joined by " · ", each once; may be empty.
QString channelVersionLabel(const Channel &version);
// Where a channel comes from, by the same rule: its cleaned group and the name of its source (by playlist id).
QString channelDetailText(const Channel &channel, const QHash<qint64, QString> &sourceNames);
// The second line of a guide row in the all-channels view: the row's cleaned group, unless the row has
// several versions, whose count it shows instead; nothing while a group filter is on.
QString channelRowGroupLine(const Channel &rowChannel, bool showGroups, int versionCount);
