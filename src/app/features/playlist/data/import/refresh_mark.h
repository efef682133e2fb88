#pragma once

// The mark of a source whose first load has not completed (the add of an M3U playlist, the full load
// of an Xtream portal): the source's row is stored with it, and the load's swap (writing/catalog_swap.h)
// clears it in the transaction that writes the catalogue. A marked source without content has never
// been loaded whole: it is not ready, and the next start loads it with its progress, or records why it
// could not. A refresh of a loaded source sets no mark: its swap leaves the old list or the new one.
// A mark on a source with content was left by versions that wrote a refresh in many transactions, so a
// mix may be stored, or by the upgrade of a source whose series an older rule filed: the next start
// writes the list again.
#include "core/database/app_database.h"

namespace RefreshMark {
// Clears the mark inside the caller's transaction.
void clearIn(DbSession &s, qint64 playlistId);
QCoro::Task<> clear(AppDatabase &db, qint64 playlistId);
QCoro::Task<bool> isSet(AppDatabase &db, qint64 playlistId);
} // namespace RefreshMark
