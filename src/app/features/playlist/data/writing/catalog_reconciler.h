#pragma once

// Writes a whole list of a source (the live channels and movies of an M3U import, the live channels,
// movies and series of an Xtream re-sync) against what the source already stores: rows whose
// de-duplication key comes again keep their id and get the changed columns, new keys are inserted and
// keys that are gone are removed. Row ids stay put across re-imports, and with them reminders,
// favourites, history, downloads, hidden items, episodes and fetched metadata. The list is planned
// first and written by the refresh's one swap transaction, so a refresh is the old list or the new one.
#include "core/models/channel_range.h"
#include "core/database/app_database.h"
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

// What a reconciliation of one kind will write, sorted against what the source stores: the changed
// rows, the new ones and the gone ones. It writes nothing until `apply` runs inside a transaction (the
// refresh's swap, writing/catalog_swap.h); its rows are made there a batch at a time from the entries,
// so a large list is never held as rows all at once.
class CatalogWritePlan {
public:
    virtual ~CatalogWritePlan() = default;

    virtual const char *table() const = 0;
    // Inserts, updates and removals together.
    virtual qint64 writes() const = 0;
    // Writes the plan in the caller's transaction; gives the counts written. A stored row changed or
    // removed since the plan was made is compared again (an update) or skipped (a removal).
    virtual ReconcileCounts apply(DbSession &s) = 0;
};

class CatalogReconciler {
public:
    static constexpr qsizetype kBatchSize = 1500;

    CatalogReconciler(AppDatabase &db, CatalogKnownKeys &knownKeys);

    // Each plan reads what the source stores (in pages, between other work) and keeps the incoming
    // entries; nothing is written.
    QCoro::Task<std::shared_ptr<CatalogWritePlan>> planLive(qint64 playlistId, qint64 profileId, ChannelRange channels);
    QCoro::Task<std::shared_ptr<CatalogWritePlan>> planMovies(qint64 playlistId, qint64 profileId, ChannelRange movies);
    // Series are matched by their portal series id; a series that is gone takes its seasons and episodes.
    QCoro::Task<std::shared_ptr<CatalogWritePlan>> planXtreamSeries(qint64 playlistId, qint64 profileId,
                                                                    QList<XtreamSeriesEntry> series);
    // After a swap wrote plans of the source: what the writers remember of its keys is read again.
    void written(qint64 playlistId);

private:
    template<typename Kind>
    QCoro::Task<std::shared_ptr<CatalogWritePlan>> plan(qint64 playlistId, qint64 profileId, typename Kind::Entries incoming);

    AppDatabase &m_db;
    CatalogKnownKeys &m_knownKeys;
};
