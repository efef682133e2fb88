#pragma once

// One save of an item's playback progress into the watch history.
#include <QString>
#include <QStringList>

#include <optional>

struct HistoryProgressWrite {
    QString itemId;
    QString itemName;
    QString itemType;
    qint64 positionSeconds = 0;
    QString profileId;
    QString imageUrl;
    std::optional<qint64> durationSeconds;
    std::optional<qint64> playlistId;
    bool isWatched = false;
    bool syncToBackend = true;
    // Id forms of the same item that the caller used before and now abandons.
    QStringList replacesItemIds;
};
