#pragma once

// The full re-sync of an Xtream source, and its first full load. The three category lists and the
// whole-portal stream lists are downloaded first; only once all of them are in hand are they planned
// against the stored content (rows keep their ids, changed rows are updated, new ones inserted and gone
// ones removed) and written by one swap (writing/catalog_swap.h), one transaction: the source is the old
// catalogue or the new one, whole, also after a kill. A portal that fails any list (an error status, a
// cut-off or malformed answer) leaves the source exactly as it was, and so does a cancel: it stops the
// download under way at once. It runs in the source's fetch queue, so no category load interleaves.
#include "features/playlist/data/import/refresh_control.h"
#include "features/playlist/data/xtream/xtream_context.h"

class XtreamCatalog;

// What a re-sync loads.
struct XtreamResyncScope {
    // Movies and series come from the server's catalogue when false: their lists are not loaded.
    bool movies = true;
    bool series = true;
    // The source's guide is loaded again after the swap.
    bool guide = true;
};

class XtreamCatalogResync {
public:
    explicit XtreamCatalogResync(XtreamCatalog &catalog);

    // Reports each list downloaded to `control`, and stops before the write when it is cancelled.
    QCoro::Task<> run(PlaylistRecord playlist, RefreshControl control = {}, XtreamResyncScope scope = {});

private:
    struct Lists;
    QCoro::Task<> downloadAndWrite(PlaylistRecord playlist, RefreshControl control, XtreamResyncScope scope);
    QCoro::Task<Lists> download(const PlaylistRecord &playlist, const RefreshControl &control, XtreamResyncScope scope);
    QCoro::Task<> write(const PlaylistRecord &playlist, Lists lists, RefreshControl control, XtreamResyncScope scope);
    void rememberLoaded(qint64 playlistId, const Lists &lists, XtreamResyncScope scope);

    XtreamCatalog &m_catalog;
    XtreamContext &m_context;
};
