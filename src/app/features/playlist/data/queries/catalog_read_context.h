#pragma once

// What the read side of the catalogue shares: the database, the source rows, the Xtream lazy loading
// (category caches, page fills), the write revisions, the series library and the TMDB scans.
#include "core/database/app_database.h"
#include "features/playlist/data/playlist_collaborators.h"
#include "features/playlist/data/playlist_row_store.h"
#include "features/playlist/data/queries/catalog_write_revisions.h"

#include <QHash>
#include <QSet>

class XtreamCatalog;
class SeriesRepository;

struct CatalogReadContext {
    AppDatabase &db;
    PlaylistRowStore &rows;
    XtreamCatalog &xtream;
    CatalogWriteRevisions &revisions;
    SeriesRepository &series;
    PlaylistTmdbScans *tmdb = nullptr;
};
