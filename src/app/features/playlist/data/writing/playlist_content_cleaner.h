#pragma once

// Empties a source's content (channels, movies, series with their seasons and episodes) before it is
// loaded again, and resets its counters. The in-memory keys of the source go with it.
#include "core/database/app_database.h"
#include "features/playlist/data/writing/catalog_known_keys.h"
#include "features/playlist/data/writing/fts_trigger_switch.h"
#include "features/playlist/data/playlist_metadata_store.h"
#include "features/playlist/data/xtream/xtream_fetch_queue.h"

class PlaylistContentCleaner {
public:
    PlaylistContentCleaner(AppDatabase &db, FtsTriggerSwitch &fts, CatalogKnownKeys &knownKeys,
                           XtreamFetchQueue &fetchQueue, PlaylistMetadataStore &metadata);

    // With `manageFts` the full-text triggers are dropped around the deletion and the indexes rebuilt.
    QCoro::Task<> clearContent(qint64 playlistId, bool manageFts = true);
    QCoro::Task<> resetMetadata(qint64 playlistId) { return m_metadata.reset(playlistId); }

    // The statements that delete a source's content, for jobs that run them inside a larger transaction.
    static void deleteContent(DbSession &session, qint64 playlistId);

private:
    AppDatabase &m_db;
    FtsTriggerSwitch &m_fts;
    CatalogKnownKeys &m_knownKeys;
    XtreamFetchQueue &m_fetchQueue;
    PlaylistMetadataStore &m_metadata;
};
