#include "features/playlist/data/import/refresh_mark.h"

#include "core/database/tables/playlists_table.h"

namespace {

QCoro::Task<> write(AppDatabase &db, qint64 playlistId, bool pending, std::function<void(DbSession &)> alongside)
{
    auto job = [playlistId, pending, alongside = std::move(alongside)](DbSession &s) {
        PlaylistsCompanion values;
        values.refreshPending = pending;
        s.update(values, QStringLiteral("id = ?"), {playlistId});
        if (alongside)
            alongside(s);
    };
    co_await db.write(std::move(job));
}

} // namespace

namespace RefreshMark {

QCoro::Task<> set(AppDatabase &db, qint64 playlistId)
{
    return write(db, playlistId, true, {});
}

QCoro::Task<> clear(AppDatabase &db, qint64 playlistId, std::function<void(DbSession &)> alongside)
{
    return write(db, playlistId, false, std::move(alongside));
}

QCoro::Task<bool> isSet(AppDatabase &db, qint64 playlistId)
{
    auto job = [playlistId](DbSession &s) {
        const SqlValue pending = s.scalar(QStringLiteral("SELECT refresh_pending FROM playlists WHERE id = ?"), {playlistId});
        return pending.isInteger() && pending.integer() != 0;
    };
    co_return co_await db.read(std::move(job));
}

} // namespace RefreshMark
