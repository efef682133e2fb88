#pragma once

// How stored rows leave the read side: live rows as `Channel`s, movie rows as `MovieItem`s, and the
// group-name filters that every live list normalises first.
#include "core/database/tables/channels_table.h"
#include "core/database/tables/movies_table.h"
#include "core/models/channel.h"
#include "domain/movies/movie_item.h"

#include <QStringList>

namespace CatalogRowConversions {

// Item type "CHANNEL" whatever the row's kind; the profile and source item ids are not carried.
Channel channelFromDb(const ChannelRecord &row);
// The French and English overviews and the server-catalogue columns are not carried.
MovieItem movieItemFromDb(const Movie &row);
// Trimmed, blanks dropped, repeats removed keeping the first.
QStringList normalizeLiveTvGroupsIn(const QStringList &groupsIn);

} // namespace CatalogRowConversions
