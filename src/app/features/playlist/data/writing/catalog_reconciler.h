#pragma once

// Writes a whole list of a source (the live channels and movies of an M3U import, the live channels,
// movies and series of an Xtream re-sync) against what the source already stores: rows whose
// de-duplication key comes again keep their id and get the changed columns, new keys are inserted and
// keys that are gone are removed, last, so that a failure part-way never loses a row. Row ids stay put
// across re-imports, and with them reminders, favourites, history, episodes and fetched metadata.
#include "core/models/channel_range.h"
#include "core/database/batch_insert.h"
#include "features/playlist/data/writing/catalog_known_keys.h"
#include "features/playlist/data/xtream/xtream_records.h"

struct ReconcileCounts {
    qsizetype inserted = 0;
    qsizetype updated = 0;
    qsizetype removed = 0;
    qsizetype insertedWithTmdb = 0;
};

// A portal series with the name of the category it is listed in.
struct XtreamSeriesEntry {
    XtreamSeriesItem item;
    QString categoryName;
};

class CatalogReconciler {
public:
    static constexpr qsizetype kBatchSize = 1500;

    CatalogReconciler(AppDatabase &db, CatalogKnownKeys &knownKeys);

    // A write that is a large share of its table runs as a bulk load (core/database/bulk_load.h).
    QCoro::Task<ReconcileCounts> reconcileLive(qint64 playlistId, qint64 profileId, ChannelRange channels,
                                               ChunkProgress onChunkProgress = {});
    QCoro::Task<ReconcileCounts> reconcileMovies(qint64 playlistId, qint64 profileId, ChannelRange movies,
                                                 ChunkProgress onChunkProgress = {});
    // Series are matched by their portal series id; a series that is gone takes its seasons and episodes.
    QCoro::Task<ReconcileCounts> reconcileXtreamSeries(qint64 playlistId, qint64 profileId, QList<XtreamSeriesEntry> series,
                                                       ChunkProgress onChunkProgress = {});

private:
    template<typename Kind>
    QCoro::Task<ReconcileCounts> reconcile(qint64 playlistId, qint64 profileId, typename Kind::Entries incoming,
                                           ChunkProgress onChunkProgress);

    AppDatabase &m_db;
    CatalogKnownKeys &m_knownKeys;
};
