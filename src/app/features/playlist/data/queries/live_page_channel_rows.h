#pragma once

// The columns of a channel row that a live list shows beside its merged or grouped entry, read by id:
// a page of 60 entries needs a third of the row, and none of its date-times.
#include "core/database/db_session.h"

#include <QHash>
#include <QList>

#include <optional>

struct LivePageChannelRow {
    qint64 id = 0;
    qint64 playlistId = 0;
    QString group;
    QString streamUrl;
    std::optional<QString> logo;
    std::optional<QString> tvgId;
    std::optional<QString> catchupType;
    std::optional<QString> catchupSource;
    std::optional<qint64> catchupDays;

    bool hasCatchup() const;
};

using LivePageChannelRows = QHash<qint64, LivePageChannelRow>;

// On the database thread.
LivePageChannelRows readLivePageChannelRows(DbSession &session, const QList<qint64> &ids);
