#pragma once

// What the favourite cards show of a row: the kind that decides its tap and removal, and the display
// text of the virtual groups of favourites (those no source provides any more, and series).
#include "core/models/channel.h"

#include <QString>

namespace FavoriteLabels {

// "MOVIE", "SERIES" or "CHANNEL": the row's own type when it is one of them, else by its duration
// (-2 a series, -1 a live channel, anything else a film).
QString itemKindOf(const Channel &row);
// The group of a favourite card: the virtual my-list and series groups in words, any other unchanged.
QString favoriteGroupLabel(const QString &group);
// The group of a live channel row: a favourite channel no source provides any more says so, any other
// group is shown cleaned (raw when cleaning leaves nothing).
QString liveChannelGroupLabel(const QString &group);

} // namespace FavoriteLabels
