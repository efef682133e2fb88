#pragma once

// Live channels that share one name, merged into one row of a live list.
#include "core/models/channel.h"

#include <QList>

struct AggregatedChannel {
    QString name;
    QString group;
    QString logo;
    QString tvgId;
    QString streamUrl;
    bool isFavorite = false;
    qint64 firstChannelId = 0;
    qint64 count = 0;
    // The merged channels, the preferred one first; order matters for equality.
    QList<Channel> variants;
    QString itemType = Channel::kChannelItemType();
    std::optional<qint64> episodeId;
    std::optional<qint64> seriesId;
    std::optional<qint64> playlistId;
    bool hasCatchup = false;
    bool hasReplayAvailable = false;
    // The variant whose guide programmes the row shows.
    std::optional<qint64> programmeChannelId;

    QJsonObject toJson() const;
    QString toString() const;

    friend bool operator==(const AggregatedChannel &a, const AggregatedChannel &b);
    friend bool operator!=(const AggregatedChannel &a, const AggregatedChannel &b) { return !(a == b); }
};

size_t qHash(const AggregatedChannel &channel, size_t seed = 0);
