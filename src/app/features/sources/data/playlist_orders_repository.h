#pragma once

// The one store of the order a profile gave its sources: rows of `playlist_orders`. The order is mirrored
// to the backend account, where a source is known by its backend id, so that every device of the account
// lists the sources alike; sources that exist only on this device never reach the backend.
#include "core/database/app_database.h"
#include "core/database/tables/playlist_orders_table.h"
#include "core/database/watched_query.h"
#include "core/models/playlist.h"
#include "core/network/http_client.h"
#include "core/network/session_tokens.h"
#include "core/sync/local_write_ledger.h"
#include "core/sync/profile_push_queue.h"
#include "core/utils/clock.h"

#include <QHash>

#include <memory>

using PlaylistOrderMap = QHash<qint64, qint64>;

class PlaylistOrdersRepository {
public:
    static inline const QString kPath = QStringLiteral("/playlist-orders");

    // `clock` stamps the rows: the backend keeps the newer of two versions of an entry.
    PlaylistOrdersRepository(AppDatabase &db, HttpClient &backend, const SessionTokens &session, Clock &clock = Clock::system());

    // Source id → position.
    QCoro::Task<PlaylistOrderMap> getPlaylistOrders(qint64 profileId);
    std::unique_ptr<WatchedQuery<PlaylistOrderMap>> watchPlaylistOrders(qint64 profileId);
    static QList<Playlist> applyCustomOrder(const QList<Playlist> &playlists, const PlaylistOrderMap &orders);
    // Positions 0, 1, 2, … in list order (an id given twice keeps its last place).
    QCoro::Task<> saveOrderedPlaylistIds(QList<qint64> playlistIds, qint64 profileId);
    // Replaces the profile's whole order, then queues a push.
    QCoro::Task<> savePlaylistOrders(PlaylistOrderMap orders, qint64 profileId);
    SharedTask<> syncToBackend(qint64 profileId);
    // Two-way sync; true when the local table changed. Never throws.
    QCoro::Task<bool> syncPlaylistOrders(QString backendProfileId, QString accessToken);
    QCoro::Task<> drainPushes() { return m_pushes.drain(); }

private:
    struct Snapshot {
        QString playlistBackendId;
        qint64 position = 0;
        QDateTime updatedAt;
    };
    QCoro::Task<QList<Snapshot>> localSnapshots(qint64 profileId);
    static QJsonArray wireEntries(const QList<Snapshot> &snapshots);
    static std::optional<Snapshot> parseRemoteOrder(const QJsonObject &object);
    static QSet<QString> keysOf(const QList<Snapshot> &snapshots);
    // Nothing when the order changed here since `written` began.
    QCoro::Task<> replaceLocalOrders(qint64 profileId, QList<Snapshot> snapshots, LocalWriteLedger::Watch written);
    QCoro::Task<> runPush(qint64 profileId);

    AppDatabase &m_db;
    HttpClient &m_backend;
    const SessionTokens &m_session;
    Clock &m_clock;
    ProfilePushQueue m_pushes;
    // The profile's order as a whole (kWholeSet) changed here.
    LocalWriteLedger m_writes;
    static inline const QString kWholeSet = QStringLiteral("order");
};
