#pragma once

// The key and the value of one page of the phone guide: the channels from the first on, filtered by
// group and name, with the programme on air and the next one at a chosen time (now when none).
#include "core/models/channel.h"
#include "features/epg/domain/epg_guide_queries_types.h"

#include <QDateTime>
#include <QHash>
#include <QList>

#include <optional>

struct EpgMobileGuideQuery {
    std::optional<QString> group;
    QString search;
    int channelLimit = 80;
    std::optional<QDateTime> at;

    bool operator==(const EpgMobileGuideQuery &other) const = default;
};

struct EpgMobileGuideData {
    QList<Channel> channels;
    QHash<qint64, NowNextPair> nowNextByChannel;
    int totalChannels = 0;
    int channelOffset = 0;

    bool hasMoreChannels() const { return channelOffset + channels.size() < totalChannels; }
};
