#pragma once

// The channel keys of a profile's channels (their source's backend id and most stable identity), under
// which guide offsets and reminders of a channel travel to the account. Runs on the database thread.
#include "core/database/db_session.h"

#include <QHash>
#include <QSet>

#include <optional>

struct EpgChannelSyncKeys {
    QHash<qint64, QString> keyByChannelId;
    // The same pairs in the order the rows were read.
    QList<QPair<qint64, QString>> inReadOrder;
    // The keys an earlier version gave those channels where they differ (buildFormerChannelSyncKey).
    QHash<QString, qint64> channelIdByFormerKey;
    int rowsRead = 0;
    // Rows without an id, a name or a stream address, or whose source has no backend id.
    int skipped = 0;

    // Key to channel id; where channels share a key, the one read last. A former key finds its channel
    // too, unless it is another channel's key.
    QHash<QString, qint64> channelIdByKey() const;
    // Whether `key` is a former key and no channel's own: entries under it are to be moved.
    bool isFormerKey(const QString &key) const;

    // Only the given channels when `onlyChannelIds` is given (none for an empty set).
    static EpgChannelSyncKeys build(DbSession &s, qint64 profileId, const std::optional<QSet<qint64>> &onlyChannelIds = std::nullopt);
};

// " IN (?, ?, ...)" for the ids, appended to `params`.
QString sqlInList(const QList<qint64> &ids, SqlParams &params);
