#pragma once

// Channels of the guide row tests, each of its own source, and the ids of a list of them.
#include "core/models/channel.h"

#include <QList>

inline Channel guideChannel(qint64 id, const QString &name, const QString &epgChannelId = {},
                            const QString &group = QStringLiteral("News"))
{
    Channel c;
    c.id = id;
    c.playlistId = id;
    c.name = name;
    c.epgChannelId = epgChannelId;
    c.group = group;
    c.streamUrl = QStringLiteral("http://streams.example/%1").arg(id);
    return c;
}

inline QList<qint64> idsOf(const QList<Channel> &channels)
{
    QList<qint64> ids;
    for (const Channel &c : channels)
        ids << c.id;
    return ids;
}
