#pragma once

// What the channel lists need of the favourites store: the favourite channels of a profile (its id as
// text; "default" gives none). Favourites whose channel row is gone come back with negative ids.
#include "core/models/channel.h"

#include <QCoro/QCoroTask>

class FavoriteChannelsReader {
public:
    virtual ~FavoriteChannelsReader() = default;
    virtual QCoro::Task<QList<Channel>> getFavoriteChannels(QString profileId) = 0;
};
