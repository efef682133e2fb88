#include "features/sources/data/source_order_store.h"

#include "core/database/tables/playlist_orders_table.h"

#include <algorithm>

QCoro::Task<QHash<qint64, qint64>> SourceOrderStore::positions(qint64 profileId)
{
    const std::vector<PlaylistOrder> rows = co_await m_db.read(
        [profileId](DbSession &s) { return s.select<PlaylistOrdersTable>(QStringLiteral("WHERE profile_id = ?"), {profileId}); });
    QHash<qint64, qint64> positions;
    for (const PlaylistOrder &row : rows)
        positions.insert(row.playlistId, row.position);
    co_return positions;
}

QCoro::Task<> SourceOrderStore::saveOrderedPlaylistIds(QList<qint64> playlistIds, qint64 profileId)
{
    co_await m_db.write([playlistIds, profileId](DbSession &s) {
        s.savepoint([&] {
            s.remove<PlaylistOrdersTable>(QStringLiteral("profile_id = ?"), {profileId});
            for (qsizetype position = 0; position < playlistIds.size(); ++position)
                s.insert(PlaylistOrdersCompanion::insert(profileId, playlistIds.at(position), position));
        });
    });
}

QList<Playlist> SourceOrderStore::applyOrder(const QList<Playlist> &playlists, const QHash<qint64, qint64> &positions)
{
    QList<Playlist> ordered = playlists;
    std::stable_sort(ordered.begin(), ordered.end(), [&positions](const Playlist &a, const Playlist &b) {
        const auto first = positions.constFind(a.id);
        const auto second = positions.constFind(b.id);
        if (first == positions.constEnd() || second == positions.constEnd())
            return first != positions.constEnd() && second == positions.constEnd();
        return *first < *second;
    });
    return ordered;
}
