#pragma once

// The full re-sync of an Xtream source. The three category lists and the three whole-portal stream
// lists are downloaded first; only once all of them are in hand is the stored content reconciled
// with them in place (rows keep their ids, changed rows are updated, new ones inserted and gone ones
// removed last). A portal that fails any of them (an error status, a cut-off or malformed answer) leaves
// the source exactly as it was, and so does a cancel: it stops the download under way at once. It runs in
// the source's fetch queue, so no category load interleaves.
#include "features/playlist/data/import/refresh_control.h"
#include "features/playlist/data/xtream/xtream_context.h"

class XtreamCatalog;

class XtreamCatalogResync {
public:
    explicit XtreamCatalogResync(XtreamCatalog &catalog);

    // Reports each list downloaded to `control`, and stops before the write when it is cancelled.
    QCoro::Task<> run(PlaylistRecord playlist, RefreshControl control = {});

private:
    struct Lists;
    QCoro::Task<> downloadAndWrite(PlaylistRecord playlist, RefreshControl control);
    QCoro::Task<Lists> download(const PlaylistRecord &playlist, const RefreshControl &control);
    QCoro::Task<> write(const PlaylistRecord &playlist, Lists lists);
    void rememberLoaded(qint64 playlistId, const Lists &lists);

    XtreamCatalog &m_catalog;
    XtreamContext &m_context;
};
