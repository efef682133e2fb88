#pragma once

// The per-source counters in `playlist_metadatas`: recounted from the rows, moved by a delta after each
// write, or reset before a reload. Every write stamps the refresh time and the model version.
#include "core/database/app_database.h"
#include "core/utils/clock.h"

struct PlaylistMetadataDelta {
    qint64 live = 0;
    qint64 movies = 0;
    qint64 moviesTmdb = 0;
    qint64 series = 0;
    qint64 seriesTmdb = 0;
};

class PlaylistMetadataStore {
public:
    static constexpr int kModelVersion = 3;
    static constexpr qint64 kMaxCount = qint64(1) << 30;

    PlaylistMetadataStore(AppDatabase &db, Clock &clock);

    QCoro::Task<> refreshSnapshot(qint64 playlistId);
    // The same recount inside the caller's transaction (a refresh's swap), stamped `now`.
    static void snapshotIn(DbSession &s, qint64 playlistId, const QDateTime &now);
    Clock &clock() const { return m_clock; }
    QCoro::Task<> applyDelta(qint64 playlistId, PlaylistMetadataDelta delta);
    QCoro::Task<> reset(qint64 playlistId);

private:
    AppDatabase &m_db;
    Clock &m_clock;
};
