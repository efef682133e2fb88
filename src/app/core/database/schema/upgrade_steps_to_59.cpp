/*
 * Upgrades a stored database through schema versions 30 to 59, with one function for each version.
 * The functions are paired with their version numbers in kSteps, and toVersion59() hands that list
 * to the caller. Each step works through the MigrationContext it receives, which gives it the
 * connection, the log and the helpers that create tables, add columns and wrap operations. A step
 * mostly names a table description and a column, and the SQL comes from the description. The steps
 * build on one another, so they have to run in ascending order: content rows get their profile in
 * version 30, for instance, and later versions extend the same tables.
 */
#include "core/database/schema/upgrade_steps.h"

#include "core/database/tables/category_orders_table.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/downloads_table.h"
#include "core/database/tables/epg_offsets_table.h"
#include "core/database/tables/epg_reminders_table.h"
#include "core/database/tables/epg_source_programs_table.h"
#include "core/database/tables/epg_source_tombstones_table.h"
#include "core/database/tables/epg_sources_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/favorites_table.h"
#include "core/database/tables/hidden_channels_table.h"
#include "core/database/tables/home_snapshots_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/new_episodes_state_table.h"
#include "core/database/tables/playback_progress_table.h"
#include "core/database/tables/playback_stream_cache_entries_table.h"
#include "core/database/tables/playlist_metadatas_table.h"
#include "core/database/tables/playlist_orders_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/database/tables/replay_playback_progress_table.h"
#include "core/database/tables/series_table.h"

namespace {
using Context = const MigrationContext &;

// Gives each table a perOperation call of its own, labelled with the second member of its pair, so
// the tables count as separate operations. They are created in list order. The pointers stay valid
// because the descriptions are static objects.
void createTables(Context context, int version,
                  std::initializer_list<std::pair<const TableDescription *, const char *>> tables)
{
    for (const auto &entry : tables)
        context.perOperation(QLatin1String(entry.second), [&] { context.createTable(*entry.first, version); });
}

// Runs one fixed statement as an operation of its own. QLatin1String only views the text it is
// given, so label and sql must outlive the call, as string literals do. No values are bound here.
void execute(Context context, const char *label, const char *sql)
{
    context.perOperation(QLatin1String(label), [&] { context.db.execute(QLatin1String(sql)); });
}

// Settles the playlists that have no profile: they go to the profile with the lowest id, or are
// deleted when there is no profile at all. With 3 such playlists and profiles 2 and 5, all three
// end up in profile 2.
void assignOrphanedPlaylists(Context context)
{
    const SqlValue count =
        context.db.scalar(QStringLiteral("SELECT COUNT(*) as count FROM playlists WHERE profile_id IS NULL"));
    if (count.integer() < 1) {
        context.log(QStringLiteral("[OK] No orphaned playlists found"));
        return;
    }
    context.warn(QStringLiteral("[WARN] Found %1 orphaned playlists").arg(count.toText()));
    const SqlValue profile = context.db.scalar(QStringLiteral("SELECT id FROM profiles ORDER BY id LIMIT 1"));
    // A null value here stands for an empty profiles table. No owner can be given then, and the
    // rows could not enter the rebuilt table, where profile_id is NOT NULL.
    if (profile.isNull()) {
        context.db.execute(QStringLiteral("DELETE FROM playlists WHERE profile_id IS NULL"));
        context.warn(
            QStringLiteral("[WARN] Deleted %1 orphaned playlists (no profiles available)").arg(count.toText()));
        return;
    }
    context.db.execute(QStringLiteral("UPDATE playlists SET profile_id = ? WHERE profile_id IS NULL"), {profile});
    context.log(
        QStringLiteral("[OK] Assigned %1 orphaned playlists to profile %2").arg(count.toText(), profile.toText()));
}

// Each content row takes the profile of its parent row; rows without one are deleted.
void migrateTableWithProfileId(Context context, const QString &table, const QString &parent, const QString &parentKey)
{
    context.log(QStringLiteral("Processing %1 table...").arg(table));
    // The new column, the copy, the deletion and the index share one fatalStep, so an exception in
    // one of them skips those after it, and the error prefix names the table.
    context.fatalStep(QStringLiteral("[ERROR] Migration error (%1): ").arg(table), [&] {
        // The column is declared without NOT NULL because existing rows have no value yet, and
        // SQLite refuses to add a NOT NULL column that has no default. The deletion further down
        // removes the rows that stay null.
        context.addColumnIfMissing(table, QStringLiteral("profile_id"), QStringLiteral("profile_id INTEGER"));
        // For episodes this reads: SET profile_id = (SELECT profile_id FROM seasons WHERE
        // seasons.id = episodes.season_id) WHERE season_id IS NOT NULL. When the parent row does
        // not exist, the subquery yields null and so does the column.
        context.db.execute(QStringLiteral("UPDATE %1 SET profile_id = (SELECT profile_id FROM %2 WHERE %2.id = %1.%3) "
                                          "WHERE %3 IS NOT NULL")
                               .arg(table, parent, parentKey));
        // Counted after the copy, so this covers rows with no parent key, rows whose parent is
        // gone and rows whose parent has no profile itself.
        const SqlValue orphans =
            context.db.scalar(QStringLiteral("SELECT COUNT(*) as count FROM %1 WHERE profile_id IS NULL").arg(table));
        if (orphans.integer() > 0) {
            context.warn(QStringLiteral("[WARN] Deleting %1 orphaned records from %2").arg(orphans.toText(), table));
            context.db.execute(QStringLiteral("DELETE FROM %1 WHERE profile_id IS NULL").arg(table));
        }
        // For channels the name becomes idx_channels_profile_id, and it has to exist in
        // IndexCatalog. The temporary byte array lives until the end of the whole statement, so
        // the pointer is valid throughout both calls.
        context.createIndex(
            IndexCatalog::byName(QStringLiteral("idx_%1_profile_id").arg(table).toLatin1().constData()));
        context.log(QStringLiteral("[OK] %1 table migrated").arg(table));
    });
}

// The order matters. Playlists without a profile are settled first, because the rebuild filters
// out those that still have none; content tables come last, because they copy their profile from
// the rebuilt playlists.
void step30(Context context)
{
    context.log(QStringLiteral("[DB] Migration v30: Enforcing profile isolation..."));
    context.log(QStringLiteral("[SCAN] Checking for orphaned playlists..."));
    context.loggedStep(QStringLiteral("[ERROR] Error checking orphaned playlists: "),
                       [&] { assignOrphanedPlaylists(context); });
    context.fatalStep(QStringLiteral("[ERROR] Migration error (playlists table recreation): "), [&] {
        context.log(QStringLiteral("[SYNC] Recreating playlists table with NOT NULL constraint..."));
        // The description also holds columns that later steps add, such as load_error in step59,
        // so the rebuild is told which version it is for.
        context.rebuildTable(
            {.table = &PlaylistsTable::description(), .version = 30, .filter = QStringLiteral("profile_id IS NOT NULL")});
        context.log(QStringLiteral("[OK] Playlists table recreated with NOT NULL profileId"));
    });
    context.log(QStringLiteral("[PROFILE] Adding profileId to content tables..."));
    // One hop of the copy: the child table, its parent, and the child's column that holds the
    // parent's id. A playlist of profile 4 reaches an episode in three hops: series by
    // playlist_id, seasons by series_id, episodes by season_id. Moving a child ahead of its parent
    // in the list would make it read a profile that is not filled in yet.
    struct ContentTable {
        const char *table;
        const char *parent;
        const char *parentKey;
    };
    // Each table takes its profile from a parent that has just received its own.
    for (const ContentTable &entry :
         {ContentTable{"channels", "playlists", "playlist_id"}, ContentTable{"movies", "playlists", "playlist_id"},
          ContentTable{"series", "playlists", "playlist_id"}, ContentTable{"seasons", "series", "series_id"},
          ContentTable{"episodes", "seasons", "season_id"}, ContentTable{"programs", "channels", "channel_id"}})
        migrateTableWithProfileId(context, QLatin1String(entry.table), QLatin1String(entry.parent),
                                  QLatin1String(entry.parentKey));
    context.log(QStringLiteral("[OK] Migration v30 completed successfully - All content tables now profile-scoped"));
}

// Rows that the table accepted before may agree in all three columns of the new key. They cannot
// both enter the rebuilt table, hence dropClashingRows.
void step31(Context context)
{
    context.log(QStringLiteral("[DB] Migration v31: Fixing favorites unique constraint..."));
    context.loggedStep(QStringLiteral("[ERROR] Migration error (v31 favorites unique key): "), [&] {
        context.rebuildTable({.table = &FavoritesTable::description(), .version = 31, .dropClashingRows = true});
        context.log(QStringLiteral("[OK] Favorites unique constraint fixed: (profile_id, item_type, item_id)"));
    });
}

void step32(Context context)
{
    context.log(QStringLiteral("Migration v32: Installing FTS5 schema..."));
    context.loggedStep(QStringLiteral("Migration error (v32 FTS5): "), [&] {
        context.installFtsSchema();
        // Logged inside the step, so an exception from the installation skips this message.
        context.log(QStringLiteral("FTS5 schema installed"));
    });
}

// Only rows with the two old names change, so a second run finds nothing to do. Both updates share
// one step: if the first throws, the second is not run.
void step33(Context context)
{
    context.log(QStringLiteral("Migration v33: Normalizing legacy item types..."));
    context.loggedStep(QStringLiteral("Migration error (v33 legacy types): "), [&] {
        context.db.execute(QStringLiteral("UPDATE playback_progress SET item_type = 'MOVIE' WHERE item_type = 'VOD'"));
        context.db.execute(
            QStringLiteral("UPDATE playback_progress SET item_type = 'SERIES' WHERE item_type = 'TV_SHOW'"));
        context.log(QStringLiteral("Legacy item types normalized (VOD->MOVIE, TV_SHOW->SERIES)"));
    });
}

// The catalog lookup happens inside the operation, so a failure to find the index is handled in
// the same way as a failure to create it. The name doubles as the label.
void createIndexGuarded(Context context, const char *name)
{
    context.perOperation(QLatin1String(name), [&] { context.createIndex(IndexCatalog::byName(name)); });
}

// The columns come before the indexes, as SQLite cannot index a column that does not exist. In
// each pair given to addColumns, the first string is the column's SQL name and the second is the
// label.
void step34(Context context)
{
    context.log(QStringLiteral("Migration v34: Adding source_item_id columns and playlist metadata table..."));
    context.addColumns(ChannelsTable::description(), {{"source_item_id", "channels.source_item_id may already exist"}});
    context.addColumns(MoviesTable::description(), {{"source_item_id", "movies.source_item_id may already exist"}});
    createIndexGuarded(context, "idx_channels_playlist_source_item");
    createIndexGuarded(context, "idx_movies_playlist_source_item");
    createTables(context, 34, {{&PlaylistMetadatasTable::description(), "playlist_metadatas may already exist"}});
}

void step35(Context context)
{
    context.log(QStringLiteral("Migration v35: Creating programs composite index for EPG viewport..."));
    createIndexGuarded(context, "idx_programs_profile_channel_start_end");
}

void step36(Context context)
{
    context.log(QStringLiteral("Migration v36: Adding has_new_season to new_episodes_state..."));
    context.addColumns(NewEpisodesStateTable::description(), {{"has_new_season", "has_new_season"}});
}

void step37(Context context)
{
    context.log(QStringLiteral("Migration v37: Creating epg_offsets, epg_reminders and playlist_orders tables..."));
    createTables(context, 37,
                 {{&EpgOffsetsTable::description(), "epg_offsets"},
                  {&EpgRemindersTable::description(), "epg_reminders"},
                  {&PlaylistOrdersTable::description(), "playlist_orders"}});
}

void step38(Context context)
{
    context.log(QStringLiteral("Migration v38: Adding tmdb_title columns to movies and series..."));
    context.addColumns(MoviesTable::description(), {{"tmdb_title", "movies.tmdbTitle"}});
    context.addColumns(SeriesTable::description(), {{"tmdb_title", "series.tmdbTitle"}});
}

void step39(Context context)
{
    context.log(QStringLiteral("Migration v39: Adding profile syncVersion/updatedAt columns..."));
    context.addColumns(ProfilesTable::description(),
                       {{"sync_version", "profiles.syncVersion"}, {"updated_at", "profiles.updatedAt"}});
    // Must follow the addition of updated_at. Rows without a value take created_at, and rows that
    // have one are left alone, so repeating the statement does no harm. A row with neither date
    // stays null.
    execute(context, "profiles.updated_at backfill",
            "UPDATE profiles SET updated_at = COALESCE(updated_at, created_at) WHERE updated_at IS NULL");
    // Kept as an operation of its own: going by its name the index is unique, and SQLite refuses
    // to build a unique index over rows that share a value.
    createIndexGuarded(context, "idx_profiles_backend_id_unique");
}

void step40(Context context)
{
    context.log(
        QStringLiteral("Migration v40: Adding syncVersion/updatedAt columns to favorites, history and playlists..."));
    context.addColumns(FavoritesTable::description(),
                       {{"sync_version", "favorites.syncVersion"}, {"updated_at", "favorites.updatedAt"}});
    context.addColumns(PlaybackProgressTable::description(), {{"sync_version", "playbackProgress.syncVersion"},
                                                       {"updated_at", "playbackProgress.updatedAt"}});
    context.addColumns(PlaylistsTable::description(),
                       {{"sync_version", "playlists.syncVersion"}, {"updated_at", "playlists.updatedAt"}});
    execute(context, "favorites.updated_at backfill",
            "UPDATE favorites SET updated_at = COALESCE(updated_at, created_at) WHERE updated_at IS NULL");
    // This table falls back on last_played_at, where favorites and playlists use created_at.
    execute(context, "playback_progress.updated_at backfill",
            "UPDATE playback_progress SET updated_at = COALESCE(updated_at, last_played_at) WHERE updated_at IS NULL");
    execute(context, "playlists.updated_at backfill",
            "UPDATE playlists SET updated_at = COALESCE(updated_at, created_at) WHERE updated_at IS NULL");
}

void step41(Context context)
{
    context.log(QStringLiteral("Migration v41: Adding resolution column to movies and series..."));
    context.addColumns(MoviesTable::description(), {{"resolution", "movies.resolution"}});
    context.addColumns(SeriesTable::description(), {{"resolution", "series.resolution"}});
}

void step42(Context context)
{
    context.log(QStringLiteral("Migration v42: Adding imageUrl column to favorites table..."));
    context.perOperation(QStringLiteral("favorites.imageUrl"), [&] {
        context.addColumnIfMissing(FavoritesTable::description(), "image_url");
        // Also reached when the column was there already, so the message tells that the column
        // exists, not that this run added it.
        context.log(QStringLiteral("[OK] favorites.imageUrl column added"));
    });
}

void step43(Context context)
{
    context.log(QStringLiteral("Migration v43: Creating hidden_channels table for Live TV sync..."));
    createTables(context, 43, {{&HiddenChannelsTable::description(), "hidden_channels"}});
}

void step44(Context context)
{
    context.log(
        QStringLiteral("Migration v44: Creating epg_sources, epg_source_programs and epg_source_tombstones tables..."));
    createTables(context, 44,
                 {{&EpgSourcesTable::description(), "epg_sources"},
                  {&EpgSourceProgramsTable::description(), "epg_source_programs"},
                  {&EpgSourceTombstonesTable::description(), "epg_source_tombstones"}});
}

void step45(Context context)
{
    context.addColumns(MoviesTable::description(), {{"logo_path", "movies.logoPath"}});
    context.addColumns(SeriesTable::description(), {{"logo_path", "series.logoPath"}});
}

void step46(Context context)
{
    context.addColumns(SeriesTable::description(), {{"plot_fr", "series.plotFr"}, {"plot_en", "series.plotEn"}});
    context.addColumns(EpisodesTable::description(), {{"plot_fr", "episodes.plotFr"}, {"plot_en", "episodes.plotEn"}});
}

// The declaration of custom_name carries since = 47, the number of this step. The two numbers
// belong together and should be changed together.
void step47(Context context)
{
    context.addColumns(CategoryOrdersTable::description(), {{"custom_name", "categoryOrders.customName"}});
}

void step48(Context context)
{
    context.addColumns(MoviesTable::description(),
                       {{"overview_fr", "movies.overviewFr"}, {"overview_en", "movies.overviewEn"}});
}

void step49(Context context)
{
    // The downloads description also lists replaced_by (since = 66) and category (since = 73).
    // Passing 49 lets createTable tell them from the columns that belong to this version.
    createTables(context, 49, {{&DownloadsTable::description(), "downloads"}});
}

void step50(Context context)
{
    createTables(context, 50, {{&PlaybackStreamCacheEntriesTable::description(), "playbackStreamCacheEntries"}});
}

// Finds its columns by their since value instead of naming them, so marking another column of
// these three tables with 51 changes what this step does.
void step51(Context context)
{
    context.loggedStep(QStringLiteral("Migration warning (catalog v2 mirror columns): "), [&] {
        for (const TableDescription *table : {&MoviesTable::description(), &SeriesTable::description(), &EpisodesTable::description()}) {
            for (const ColumnDescription &column : table->columns) {
                // The match is exact: a column declared with since 45 or 60 is passed over, as
                // other steps are responsible for it.
                if (column.extras.since == 51)
                    context.addColumnIfMissing(*table, column.sqlName);
            }
        }
    });
    // Comes after the loop because an index needs its columns. It stands outside the loggedStep,
    // so its errors do not carry that prefix.
    context.installCatalogV2MirrorIndexes();
}

void step52(Context context)
{
    context.addColumns(EpgSourcesTable::description(),
                       {{"http_etag", "epgSources.httpEtag"}, {"http_last_modified", "epgSources.httpLastModified"}});
}

void step53(Context context)
{
    context.installPerformanceIndexes(QStringLiteral("v53"));
    // idx_programs_profile_id is the index that step30 creates for programs, so a database passing
    // through both steps gains it there and loses it here. The drops have no perOperation around
    // them: an exception leaves the step.
    for (const char *name :
         {"idx_programs_profile_id", "idx_programs_channel_id", "idx_programs_start", "idx_programs_end"})
        context.db.execute(IndexCatalog::byName(name).dropSql());
    // Run last, so that the statistics describe the indexes that remain after the drops.
    context.analyzeForPlanner(QStringLiteral("v53"));
}

// This step and steps 55, 56, 58 and 59 call the context with no wrapper of their own, so an
// exception from a helper passes on to whoever runs the step.
void step54(Context context)
{
    context.createTable(HomeSnapshotsTable::description(), 54);
}

void step55(Context context)
{
    context.installForeignKeyIndexes();
    // ANALYZE records its figures by index, so the indexes have to exist first. This call names
    // three tables, while step53 passes no list.
    context.analyzeForPlanner(QStringLiteral("v55"),
                              QStringList{QStringLiteral("epg_source_programs"), QStringLiteral("epg_reminders"),
                                          QStringLiteral("new_episodes_state")});
}

// Each call skips a column that is already present, so the step can be repeated after stopping
// between the two.
void step56(Context context)
{
    context.addColumnIfMissing(EpgSourcesTable::description(), "automatic_retry_blocked_reason");
    context.addColumnIfMissing(EpgSourcesTable::description(), "last_load_error_at");
}

void step57(Context context)
{
    // Table and indexes go together in one block, so that a failure while indexing does not leave
    // the table behind without its indexes.
    context.atomically([&] {
        context.createTable(ReplayPlaybackProgressTable::description(), 57);
        context.installReplayIndexes();
    });
}

void step58(Context context)
{
    context.addColumnIfMissing(NewEpisodesStateTable::description(), "target_season");
}

void step59(Context context)
{
    context.addColumnIfMissing(PlaylistsTable::description(), "load_error");
}

// Number and function are written side by side by hand, so each pair must agree. The versions
// ascend without a gap from 30 to 59.
const UpgradeStep kSteps[] = {
    {30, step30}, {31, step31}, {32, step32}, {33, step33}, {34, step34}, {35, step35}, {36, step36}, {37, step37},
    {38, step38}, {39, step39}, {40, step40}, {41, step41}, {42, step42}, {43, step43}, {44, step44}, {45, step45},
    {46, step46}, {47, step47}, {48, step48}, {49, step49}, {50, step50}, {51, step51}, {52, step52}, {53, step53},
    {54, step54}, {55, step55}, {56, step56}, {57, step57}, {58, step58}, {59, step59},
};
} // namespace

namespace UpgradeSteps {
std::span<const UpgradeStep> toVersion59()
{
    // The span only views kSteps, which has static storage, so the caller may keep it for the life
    // of the program.
    return kSteps;
}
} // namespace UpgradeSteps
