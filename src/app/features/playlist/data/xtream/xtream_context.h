/*
 * Lets a loader reach its collaborators through a single reference. The services are borrowed,
 * while the loaded-category state and the three caches live in the struct itself. Its helpers pick
 * a cache by content type and turn a playlist row into a portal source, for which the credentials
 * are checked first.
 */
#pragma once

// What the parts of the Xtream lazy loading share: the database and writers, the portal client, the
// per-source fetch queue, the loaded-category bookkeeping and the three category caches.
#include "core/concurrency/background_task.h"
#include "core/database/app_database.h"
#include "features/playlist/data/playlist_collaborators.h"
#include "features/playlist/data/playlist_metadata_store.h"
#include "features/playlist/data/playlist_row_store.h"
#include "features/playlist/data/writing/catalog_reconciler.h"
#include "features/playlist/data/writing/content_carry_over.h"
#include "features/playlist/data/writing/live_channel_writer.h"
#include "features/playlist/data/writing/movie_writer.h"
#include "features/playlist/data/writing/series_item_writer.h"
#include "features/playlist/data/xtream/xtream_category_cache.h"
#include "features/playlist/data/xtream/xtream_fetch_queue.h"
#include "features/playlist/data/xtream/xtream_loaded_categories.h"
#include "features/playlist/data/xtream/xtream_parser.h"

class PreferencesStore;
class XtreamGuideLoader;

struct XtreamContext {
    AppDatabase &db;
    PreferencesStore &preferences;
    Clock &clock;
    XtreamParser &parser;
    PlaylistRowStore &rows;
    XtreamFetchQueue &queue;
    CatalogKnownKeys &knownKeys;
    LiveChannelWriter &liveWriter;
    MovieWriter &movieWriter;
    SeriesItemWriter &seriesWriter;
    CatalogReconciler &reconciler;
    PlaylistMetadataStore &metadata;
    ContentCarryOver &carryOver;
    PlaylistGuideServices *guide;
    // Set by the catalogue that owns it.
    XtreamGuideLoader *guideLoader;
    PlaylistTmdbScans *tmdb;
    BackgroundWork &background;
    // Held by value, unlike the services above: a copied context would not share this state, so
    // pass the context by reference.
    XtreamLoadedCategories loaded;
    XtreamCategoryCache liveCategories;
    XtreamCategoryCache vodCategories;
    XtreamCategoryCache seriesCategories;

    // Returns a reference, so changes reach the shared cache. A type that is neither live nor
    // movies gets the series cache.
    XtreamCategoryCache &categories(XtreamContentType type)
    {
        return type == XtreamContentType::live ? liveCategories : type == XtreamContentType::movies ? vodCategories : seriesCategories;
    }
    // Tests that both values are set, not that they hold text: an empty user name still passes.
    static bool hasCredentials(const PlaylistRecord &row) { return row.username && row.password; }
    // Unset credentials become empty strings here, so call hasCredentials first.
    static XtreamSource sourceOf(const PlaylistRecord &row)
    {
        return XtreamSource{row.url, row.username.value_or(QString()), row.password.value_or(QString()), row.userAgent};
    }
};
