#pragma once

// Writes the live channels and movies of an M3U import against what the source already stores: rows
// whose de-duplication key comes again keep their id and get the changed columns, new keys are
// inserted and keys that are gone are removed, last, so that a failure part-way never loses a row. Row
// ids stay put across re-imports, and with them reminders, favourites, history and fetched metadata.
#include "core/models/channel.h"
#include "core/database/batch_insert.h"
#include "features/playlist/data/writing/catalog_known_keys.h"

struct ReconcileCounts {
    qsizetype inserted = 0;
    qsizetype updated = 0;
    qsizetype removed = 0;
    qsizetype insertedWithTmdb = 0;
};

class M3uCatalogReconciler {
public:
    static constexpr qsizetype kBatchSize = 1500;

    M3uCatalogReconciler(AppDatabase &db, CatalogKnownKeys &knownKeys);

    QCoro::Task<ReconcileCounts> reconcileLive(qint64 playlistId, qint64 profileId, QList<Channel> channels,
                                               ChunkProgress onChunkProgress = {});
    QCoro::Task<ReconcileCounts> reconcileMovies(qint64 playlistId, qint64 profileId, QList<Channel> movies,
                                                 ChunkProgress onChunkProgress = {});

private:
    template<typename Kind>
    QCoro::Task<ReconcileCounts> reconcile(qint64 playlistId, qint64 profileId, QList<Channel> incoming,
                                           ChunkProgress onChunkProgress);

    AppDatabase &m_db;
    CatalogKnownKeys &m_knownKeys;
};
