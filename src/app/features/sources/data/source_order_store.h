#pragma once

// The positions a profile gave its sources, as the source lists read them and the source manager
// replaces them after a move.
#include "core/database/app_database.h"
#include "core/models/playlist.h"

#include <QHash>
#include <QList>

class SourceOrderStore {
public:
    explicit SourceOrderStore(AppDatabase &db) : m_db(db) {}

    // Source id → position.
    QCoro::Task<QHash<qint64, qint64>> positions(qint64 profileId);
    // Positions 0, 1, 2, … in list order replace every stored position of the profile.
    QCoro::Task<> saveOrderedPlaylistIds(QList<qint64> playlistIds, qint64 profileId);
    // Positioned sources first by position, then the others in their given order.
    static QList<Playlist> applyOrder(const QList<Playlist> &playlists, const QHash<qint64, qint64> &positions);

private:
    AppDatabase &m_db;
};
