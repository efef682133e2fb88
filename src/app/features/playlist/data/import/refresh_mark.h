#pragma once

// A refresh writes a source's new list in many transactions. The mark is set before its first write
// and cleared with its last, so a refresh cut short (a kill, a full disk, a failed write) is seen at
// the next start, which downloads the list again in full and writes it over the mix.
#include "core/database/app_database.h"

namespace RefreshMark {
QCoro::Task<> set(AppDatabase &db, qint64 playlistId);
// Clears the mark; `alongside` runs in the same transaction (the validators of the written list).
QCoro::Task<> clear(AppDatabase &db, qint64 playlistId, std::function<void(DbSession &)> alongside = {});
QCoro::Task<bool> isSet(AppDatabase &db, qint64 playlistId);
} // namespace RefreshMark
