#pragma once

// What the read side of the catalogue shares: the database, the source rows, the Xtream lazy loading
// (category caches, page fills), the write revisions and the services of other features it asks.
#include "core/database/app_database.h"
#include "features/playlist/data/playlist_collaborators.h"
#include "features/playlist/data/playlist_row_store.h"
#include "features/playlist/data/queries/catalog_write_revisions.h"

#include <QHash>
#include <QSet>

class XtreamCatalog;
class SeriesRepository;

// The guide store's answer to which catch-up channels can replay (the guide issue provides it).
class EpgReplayAvailability {
public:
    virtual ~EpgReplayAvailability() = default;
    // Channel id to catch-up day count in; the ids that can replay out.
    virtual QCoro::Task<QSet<qint64>> getReplayAvailableChannelIds(QHash<qint64, int> catchupDaysById) = 0;
};

struct CatalogReadContext {
    AppDatabase &db;
    PlaylistRowStore &rows;
    XtreamCatalog &xtream;
    CatalogWriteRevisions &revisions;
    SeriesRepository &series;
    PlaylistTmdbScans *tmdb = nullptr;
    EpgReplayAvailability *replay = nullptr;
};
