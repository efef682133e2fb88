#pragma once

// Merges the versions of one live channel (several sources, several qualities) into one entry, picks the
// name it shows, and reduces a ranked list to the first row of each channel.
#include "domain/live/live_channel_keys.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include <functional>

// Versions grouped by merge key and sorted. With a group order (the user's order of group names) the
// primary comes from the earliest listed group and the channels follow that order; without one they
// follow their primary's id.
QList<MergedLiveChannel> mergeLiveChannelVersions(const QList<LiveChannelVersion> &versions,
                                                  const std::optional<QStringList> &groupOrder = std::nullopt);

// The name to show for a non-empty list of versions: untagged names first, then the one closest to the
// guide id's name, the most frequent, the shortest, the first seen.
QString liveChannelDisplayName(const QList<LiveChannelVersion> &versions);

// The items in their order, keeping only the first of each merged channel.
template<typename Item>
QList<Item> firstVersionOfEachChannel(const QList<Item> &items, const std::function<LiveChannelVersion(const Item &)> &versionOf)
{
    QList<LiveChannelVersion> versions;
    versions.reserve(items.size());
    for (const Item &item : items)
        versions.append(versionOf(item));
    const QHash<qint64, QString> keys = liveChannelKeys(versions);
    QList<Item> first;
    QSet<QString> seen;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QString key = keys.value(versions[i].id);
        if (!seen.contains(key)) {
            seen.insert(key);
            first.append(items[i]);
        }
    }
    return first;
}
