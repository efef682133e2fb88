#pragma once

// One live channel row seen as a version of a merged channel, and the merged channel made of its
// versions. The keys that decide which rows are one channel live in live_channel_keys.h.
#include <QList>
#include <QString>

#include <optional>

class LiveChannelVersion {
public:
    LiveChannelVersion() = default;
    LiveChannelVersion(qint64 id, QString name, QString groupName, std::optional<QString> epgChannelId,
                       std::optional<QString> tvgId, bool isFavorite);

    qint64 id = 0;
    QString name;
    QString groupName;
    std::optional<QString> epgChannelId;
    std::optional<QString> tvgId;
    bool isFavorite = false;

    // `liveChannelNameKey` of the name, computed on first read.
    const QString &nameKey() const;
    // `liveChannelEpgKey` of the guide channel id, or of the tvg-id when that is absent; computed on first read.
    const std::optional<QString> &epgKey() const;

    // The same channel fields (the id and the favourite flag are not compared).
    bool mergesAs(const LiveChannelVersion &other) const;

private:
    mutable std::optional<QString> m_nameKey;
    mutable std::optional<std::optional<QString>> m_epgKey;
};

struct MergedLiveChannel {
    LiveChannelVersion primary;
    // Every version in input order, the primary among them.
    QList<LiveChannelVersion> versions;
    // The version whose guide key serves the channel's programmes.
    std::optional<LiveChannelVersion> guideVersion;
    QString displayName;
    bool isFavorite = false;
    // Place of the primary's group in the caller's group order (0 without one).
    int groupOrder = 0;
    // Lowest id among the input versions of the primary's group.
    qint64 groupFirstId = 0;
};
