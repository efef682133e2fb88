/*
 * Reads and clears the `refresh_pending` column of a source's row, either inside a caller's
 * transaction or in a job of its own.
 */
#include "features/playlist/data/import/refresh_mark.h"

#include "core/database/tables/playlists_table.h"

namespace RefreshMark {

void clearIn(DbSession &s, qint64 playlistId)
{
    // The second condition leaves an unmarked row untouched.
    s.execute(QStringLiteral("UPDATE playlists SET refresh_pending = 0 WHERE id = ? AND refresh_pending <> 0"), {playlistId});
}

QCoro::Task<> clear(AppDatabase &db, qint64 playlistId)
{
    auto job = [playlistId](DbSession &s) { clearIn(s, playlistId); };
    co_await db.write(std::move(job));
}

QCoro::Task<bool> isSet(AppDatabase &db, qint64 playlistId)
{
    auto job = [playlistId](DbSession &s) {
        const SqlValue pending = s.scalar(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {playlistId});
        // A value that is not an integer, such as NULL, counts as unmarked.
        return pending.isInteger() && pending.integer() != 0;
    };
    co_return co_await db.read(std::move(job));
}

} // namespace RefreshMark
