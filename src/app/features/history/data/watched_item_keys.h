#pragma once

// The keys of a profile's watched history rows, widened through the catalogue: a watched movie, series
// or channel adds its row id, stream address, TMDB, source and guide ids, so that any view can test
// membership with whatever identity of the item it holds. Catalogue reads go in slices well below
// SQLite's limit on bound values. Runs inside a database job.
#include "core/database/tables/playback_progress_table.h"

#include <QSet>
#include <QString>

#include <vector>

class DbSession;

namespace WatchedItemKeys {

// `itemType` is the type asked for (normalised, possibly empty); `rows` the watched rows read for it,
// and, when it is "MOVIE", the watched channel rows as well.
QSet<QString> collect(DbSession &session, qint64 profileId, const QString &itemType, const std::vector<PlaybackProgressData> &rows,
                      const std::vector<PlaybackProgressData> &channelRows);

} // namespace WatchedItemKeys
