/*
 * Brings a database file from version 2 up to version 29 through small functions that toVersion29
 * hands out as one ascending table. The steps keep no state of their own: they work through the
 * context they are given, which runs SQL, builds tables and indexes from their descriptions and
 * logs. Later steps lean on earlier ones: step 14 indexes the movies table that step 10 fills from
 * channels, and step 25 reads the is_watched column of step 9. Steps 17 and 18 move playlists,
 * favourites and progress to integer profile ids, and step 22 checks for what still lacks one.
 */
#include "core/database/schema/upgrade_steps.h"

#include "core/database/tables/category_orders_table.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/favorites_table.h"
#include "core/database/tables/hidden_categories_table.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/new_episodes_state_table.h"
#include "core/database/tables/playback_progress_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"

#include <QDateTime>

namespace {
using Context = const MigrationContext &;

// Serves as both step 6 and step 7. It is safe to repeat, as the second run finds just the rows
// orphaned since the first. A row with a NULL playlist_id stays while any playlist exists, because
// NULL NOT IN a filled list is not true in SQL; with no playlists at all, both tables are emptied.
void deleteOrphanedContent(Context context)
{
    context.db.execute(QStringLiteral("DELETE FROM channels WHERE playlist_id NOT IN (SELECT id FROM playlists)"));
    context.db.execute(QStringLiteral("DELETE FROM series WHERE playlist_id NOT IN (SELECT id FROM playlists)"));
}

// Picks the profile that takes over playlists without an owner: of ids 2 and 5 it gives 2. With no
// profiles the value is null, which callers must test before they write it.
SqlValue lowestProfileId(Context context)
{
    return context.db.scalar(QStringLiteral("SELECT id FROM profiles ORDER BY id LIMIT 1"));
}

// Favourites and progress of the first schema keyed profiles by text; only rows with a profile survive.
void rebuildWithIntegerProfile(Context context, const TableDescription &table, int version)
{
    // The filter has to drop empty text before the cast, since SQLite casts '' to 0 and the row
    // would then belong to a profile 0. A stored '7' becomes 7.
    context.rebuildTable(
        {.table = &table,
         .version = version,
         .filter = QStringLiteral("profile_id IS NOT NULL AND profile_id != ''"),
         .expressions = {{QStringLiteral("profile_id"), QStringLiteral("CAST(profile_id AS INTEGER)")}}});
}

// Reads the column type from the CREATE statement kept for the table. The match is on exact text,
// so the name, the single space and the upper-case TEXT all count. A table without a stored
// statement gives false, and callers then leave it alone.
bool keysProfilesByText(Context context, const QString &table)
{
    const auto sql = context.storedSql(QStringLiteral("table"), table);
    return sql && sql->contains(QLatin1String("profile_id TEXT"));
}

void step3(Context context)
{
    context.createTable(HiddenCategoriesTable::description(), 3);
}

void step4(Context context)
{
    for (const TableDescription *table : {&SeriesTable::description(), &SeasonsTable::description(), &EpisodesTable::description()})
        context.createTable(*table, 4);
}

void step5(Context context)
{
    // Series content stored at version 4 is not carried over. Episodes refer to their series by
    // series_id, so they are dropped first and created last.
    for (const char *table : {"episodes", "seasons", "series"})
        context.dropTable(QLatin1String(table));
    for (const TableDescription *table : {&SeriesTable::description(), &SeasonsTable::description(), &EpisodesTable::description()})
        context.createTable(*table, 5);
}

void step8(Context context)
{
    context.createTable(PlaybackProgressTable::description(), 8);
}

void step9(Context context)
{
    // Step 8 builds the table from this same description, so the column may be there already.
    // Steps 25 and later history code depend on it.
    context.addColumnIfMissing(PlaybackProgressTable::description(), "is_watched");
}

// Splits films from live channels by duration: -1 marks a live entry in M3U lists, so a row with 0
// or 5400 moves to movies, while one with -1 or NULL stays in channels.
void step10(Context context)
{
    context.createTable(MoviesTable::description(), 10);
    // The id is left out, so a film gets a new one in movies and its old channel id no longer
    // leads to it. The channel's created_at becomes the film's added_at.
    context.db.execute(QStringLiteral(
        "INSERT INTO movies (playlist_id, name, stream_url, \"group\", logo, duration, is_favorite, added_at, tmdb_id) "
        "SELECT playlist_id, name, stream_url, \"group\", logo, duration, is_favorite, created_at, tmdb_id "
        "FROM channels WHERE duration > -1"));
    // Must come after the copy and use the same condition: a wider one would lose rows, a narrower
    // one would leave films in both tables.
    context.db.execute(QStringLiteral("DELETE FROM channels WHERE duration > -1"));
}

void step11(Context context)
{
    context.addColumns(MoviesTable::description(), {{"genres", "genres"}, {"director", "director"}, {"cast", "cast"}});
}

void step12(Context context)
{
    context.addColumns(MoviesTable::description(), {{"runtime", "runtime"}});
}

void step13(Context context)
{
    context.addColumns(ChannelsTable::description(), {{"original_name", "originalName"}});
}

void step14(Context context)
{
    context.log(QStringLiteral("[DB] Creating performance indexes..."));
    // The names are looked up in the index catalogue, so they must remain there even though step
    // 74 drops four of them again: that step finds them by name too. The movies and series tables
    // come from steps 10 and 5, which have to run before this one.
    for (const char *name :
         {"idx_channels_playlist_id", "idx_channels_group", "idx_channels_tvg_id", "idx_channels_name",
          "idx_channels_favorite", "idx_programs_channel_id", "idx_programs_start", "idx_programs_end",
          "idx_programs_channel_time", "idx_movies_playlist_id", "idx_movies_group", "idx_movies_name",
          "idx_movies_tmdb_id", "idx_movies_favorite", "idx_movies_added_at", "idx_series_playlist_id",
          "idx_series_group_title", "idx_series_name", "idx_series_tmdb_id"})
        context.createIndex(IndexCatalog::byName(name));
    context.log(QStringLiteral("[OK] Performance indexes created successfully"));
}

void step15(Context context)
{
    context.log(QStringLiteral("[DB] Adding TMDB fields to Series table..."));
    context.addColumns(SeriesTable::description(), {{"backdrop_path", "backdropPath"},
                                             {"genres", "genres"},
                                             {"cast", "cast"},
                                             {"creator", "creator"},
                                             {"trailer_key", "trailerKey"},
                                             {"number_of_seasons", "numberOfSeasons"},
                                             {"status", "status"},
                                             {"networks", "networks"}});
    context.log(QStringLiteral("[OK] Series TMDB fields added successfully"));
}

void step16(Context context)
{
    context.log(QStringLiteral("[SYNC] Adding backendId fields for cloud sync..."));
    context.addColumns(ProfilesTable::description(), {{"backend_id", "profiles.backendId"}});
    context.addColumns(PlaylistsTable::description(), {{"backend_id", "playlists.backendId"}});
    context.log(QStringLiteral("[OK] Cloud sync fields added successfully"));
}

void step17(Context context)
{
    context.log(QStringLiteral("[PROFILE] Adding profileId to playlists table..."));
    context.loggedStep(QStringLiteral("Migration warning (playlists.profileId): "), [&] {
        // The column is added without a default, so existing playlists hold NULL in it, and that
        // is what the update below looks for.
        context.addColumnIfMissing(QStringLiteral("playlists"), QStringLiteral("profile_id"),
                                   QStringLiteral("profile_id INTEGER"));
        const SqlValue profile = lowestProfileId(context);
        // The return leaves just this lambda, so the closing log line of the step still appears.
        // Playlists keep their NULL owner and step 22 tries them again.
        if (profile.isNull()) {
            context.warn(QStringLiteral("[WARN] No profiles found - playlists will remain unassigned"));
            return;
        }
        // Touches unowned playlists alone, so one that already has a profile keeps it if the
        // column was there before.
        context.db.execute(QStringLiteral("UPDATE playlists SET profile_id = ? WHERE profile_id IS NULL"), {profile});
        const SqlValue count = context.db.scalar(
            QStringLiteral("SELECT COUNT(*) as count FROM playlists WHERE profile_id = ?"), {profile});
        context.log(QStringLiteral("[OK] Assigned %1 playlists to profile %2").arg(count.toText(), profile.toText()));
    });
    context.log(QStringLiteral("[OK] profileId migration completed"));
}

void step18(Context context)
{
    context.log(QStringLiteral("[DB] Migrating favorites and playback_progress to use profile_id INTEGER..."));
    context.fatalStep(QStringLiteral("[ERROR] Migration error (v18): "), [&] {
        context.log(QStringLiteral("Migrating favorites table..."));
        // The two tables are tested separately, as one may still key profiles by text when the
        // other does not.
        if (keysProfilesByText(context, QStringLiteral("favorites"))) {
            rebuildWithIntegerProfile(context, FavoritesTable::description(), 18);
            context.log(QStringLiteral("[OK] Favorites table migrated to INTEGER profileId"));
        } else {
            context.log(QStringLiteral("[SKIP] Favorites table already uses INTEGER profileId"));
        }
        context.log(QStringLiteral("Migrating playback_progress table..."));
        if (keysProfilesByText(context, QStringLiteral("playback_progress"))) {
            rebuildWithIntegerProfile(context, PlaybackProgressTable::description(), 18);
            context.log(QStringLiteral("[OK] Playback_progress table migrated to INTEGER profileId"));
        } else {
            context.log(QStringLiteral("[SKIP] Playback_progress table already uses INTEGER profileId"));
        }
        context.log(QStringLiteral("[OK] profileId type migration completed"));
    });
}

void step19(Context context)
{
    context.log(QStringLiteral("[DB] Adding xtreamId to series table..."));
    context.addColumns(SeriesTable::description(), {{"xtream_id", "series.xtreamId"}});
}

void step20(Context context)
{
    context.log(QStringLiteral("[DB] Removing obsolete playback_states table..."));
    context.perOperation(QStringLiteral("drop playback_states"), [&] {
        // IF EXISTS lets files that never had the table pass through this step.
        context.db.execute(QStringLiteral("DROP TABLE IF EXISTS playback_states"));
        context.log(QStringLiteral("[OK] playback_states table removed"));
    });
}

void step21(Context context)
{
    context.log(QStringLiteral("[DB] Adding tmdbTitle to episodes table..."));
    context.perOperation(QStringLiteral("episodes.tmdbTitle"), [&] {
        context.addColumnIfMissing(EpisodesTable::description(), "tmdb_title");
        context.log(QStringLiteral("[OK] tmdbTitle column added successfully"));
    });
}

// Goes over the ground of steps 17 and 18 again. Where those left nothing behind, the count is 0,
// both text checks are false and the data is unchanged.
void step22(Context context)
{
    context.log(QStringLiteral("[DB] Running corrective migration for database integrity..."));
    context.loggedStep(QStringLiteral("[ERROR] Corrective migration error (v22): "), [&] {
        // Counted before the update, because afterwards the same query would give 0 and the log
        // could not tell how many were assigned.
        const SqlValue count =
            context.db.scalar(QStringLiteral("SELECT COUNT(*) as count FROM playlists WHERE profile_id IS NULL"));
        if (count.integer() > 0) {
            context.log(QStringLiteral("Found %1 playlists without profileId, assigning...").arg(count.toText()));
            const SqlValue profile = lowestProfileId(context);
            // Without any profile the playlists stay unassigned and the step goes on to the two
            // tables.
            if (!profile.isNull()) {
                context.db.execute(QStringLiteral("UPDATE playlists SET profile_id = ? WHERE profile_id IS NULL"),
                                   {profile});
                context.log(QStringLiteral("[OK] Fixed %1 playlists").arg(count.toText()));
            }
        }
        if (keysProfilesByText(context, QStringLiteral("favorites"))) {
            context.log(QStringLiteral("Fixing favorites table with TEXT profileId..."));
            rebuildWithIntegerProfile(context, FavoritesTable::description(), 22);
            context.log(QStringLiteral("[OK] Favorites table corrected"));
        }
        if (keysProfilesByText(context, QStringLiteral("playback_progress"))) {
            context.log(QStringLiteral("Fixing playback_progress table with TEXT profileId..."));
            rebuildWithIntegerProfile(context, PlaybackProgressTable::description(), 22);
            context.log(QStringLiteral("[OK] Playback_progress table corrected"));
        }
        context.log(QStringLiteral("[OK] Corrective migration completed successfully"));
    });
}

void step23(Context context)
{
    context.log(QStringLiteral("[DB] Adding catchup columns to channels table..."));
    context.addColumns(ChannelsTable::description(), {{"catchup_type", "channels.catchupType"},
                                               {"catchup_days", "channels.catchupDays"},
                                               {"catchup_source", "channels.catchupSource"}});
    context.log(QStringLiteral("[OK] catchup columns added successfully"));
}

void step24(Context context)
{
    context.log(QStringLiteral("[DB] Creating category_orders table..."));
    context.perOperation(QStringLiteral("category_orders"), [&] {
        context.createTable(CategoryOrdersTable::description(), 24);
        context.log(QStringLiteral("[OK] category_orders table created successfully"));
    });
}

// Series marked watched as a whole become watched episodes, one progress row each.
void carryWatchedSeriesOver(Context context)
{
    // Taken once, so the rows written here share one time, in seconds since the epoch, as both
    // last played and watched.
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    int migrated = 0;
    for (const SqlRow &row : context.db.query(QStringLiteral(
             "SELECT item_id, profile_id FROM playback_progress WHERE item_type = 'SERIES' AND is_watched = 1"))) {
        const QString itemId = row.at(0).toText();
        bool ok = false;
        // Takes the part after the last colon as the series id: "abc:42" and plain "42" both give
        // 42. Text that is no number there clears ok, and the row is skipped.
        const qint64 seriesId = itemId.section(QLatin1Char(':'), -1).toLongLong(&ok);
        if (!ok)
            continue;
        for (const SqlRow &episode :
             context.db.query(QStringLiteral("SELECT id, duration FROM episodes WHERE series_id = ?"), {seriesId})) {
            // An unknown duration counts as 0. The value is bound twice below, as position and as
            // duration, so an episode of 2700 stands at its very end, 2700 of 2700.
            const SqlValue duration = episode.at(1).isNull() ? SqlValue(0) : episode.at(1);
            // OR IGNORE keeps a row already present under a unique key, instead of failing on it.
            context.db.execute(QStringLiteral("INSERT OR IGNORE INTO episode_watch_progress (profile_id, episode_id, "
                                              "position, duration, is_watched, last_played_at, watched_at) "
                                              "VALUES (?, ?, ?, ?, 1, ?, ?)"),
                               {row.at(1), episode.at(0), duration, duration, now, now});
        }
        // Counts series marks, not episodes: one series watched by two profiles adds 2, and a
        // series without stored episodes still adds 1.
        ++migrated;
    }
    context.log(QStringLiteral("[OK] Migrated %1 watched series to episode-level tracking").arg(migrated));
}

void step25(Context context)
{
    context.log(QStringLiteral("[DB] Creating episode_watch_progress table..."));
    context.loggedStep(QStringLiteral("Migration error (episode_watch_progress): "), [&] {
        // The table has to exist before its indexes and before the watched series are written into
        // it.
        context.createTable(EpisodeWatchProgressTable::description(), 25);
        for (const char *name : {"idx_episode_watch_progress_profile_id", "idx_episode_watch_progress_episode_id",
                                 "idx_episode_watch_progress_watched"})
            context.createIndex(IndexCatalog::byName(name));
        context.log(QStringLiteral("[OK] episode_watch_progress table created with indexes"));
        context.log(QStringLiteral("[SYNC] Migrating existing watched series to episode-level..."));
        // The carry-over is a logged step of its own inside the outer one, so its trouble is
        // reported under a different message from that of creating the table.
        context.loggedStep(QStringLiteral("Migration warning (watched series migration): "),
                           [&] { carryWatchedSeriesOver(context); });
    });
}

void step26(Context context)
{
    context.log(QStringLiteral("[DB] Adding content tracking columns to series table..."));
    context.addColumns(SeriesTable::description(), {{"last_content_check", "last_content_check"},
                                             {"last_content_update", "last_content_update"},
                                             {"has_new_content", "has_new_content"},
                                             {"previous_episode_count", "previous_episode_count"}});
    context.log(QStringLiteral("[OK] Series content tracking columns added successfully"));
}

void step27(Context context)
{
    context.log(QStringLiteral("[NOTIFY] Creating new_episodes_state table..."));
    context.loggedStep(QStringLiteral("Migration error (new_episodes_state): "), [&] {
        // Created ahead of the loop, since both indexes are built on this table.
        context.createTable(NewEpisodesStateTable::description(), 27);
        for (const char *name : {"idx_new_episodes_state_profile_id", "idx_new_episodes_state_not_seen"})
            context.createIndex(IndexCatalog::byName(name));
        context.log(QStringLiteral("[OK] new_episodes_state table created with indexes"));
    });
}

void step28(Context context)
{
    context.log(QStringLiteral("[TMDB] Adding production companies to movies..."));
    context.perOperation(QStringLiteral("movies.productionCompanies"), [&] {
        context.addColumnIfMissing(MoviesTable::description(), "production_companies");
        context.log(QStringLiteral("[OK] Production companies column added successfully"));
    });
}

void step29(Context context)
{
    context.log(QStringLiteral("[TMDB] Adding TMDB poster support..."));
    // Movies and series are handled as two separate operations, each named for its own table and
    // column.
    context.perOperation(QStringLiteral("movies.posterPath"), [&] {
        context.addColumnIfMissing(MoviesTable::description(), "poster_path");
        context.log(QStringLiteral("[OK] Movies posterPath column added"));
    });
    context.perOperation(QStringLiteral("series.posterPath"), [&] {
        context.addColumnIfMissing(SeriesTable::description(), "poster_path");
        context.log(QStringLiteral("[OK] Series posterPath column added"));
    });
    context.log(QStringLiteral("[OK] TMDB poster support added successfully"));
}

// One entry for each version from 3 to 29, ascending and without gaps; a function may stand under
// two versions, as with 6 and 7. None of them touches the cipher, so needsKey keeps its default of
// false and they need not wait for the key.
const UpgradeStep kSteps[] = {
    {3, step3},
    {4, step4},
    {5, step5},
    {6, deleteOrphanedContent},
    {7, deleteOrphanedContent},
    {8, step8},
    {9, step9},
    {10, step10},
    {11, step11},
    {12, step12},
    {13, step13},
    {14, step14},
    {15, step15},
    {16, step16},
    {17, step17},
    {18, step18},
    {19, step19},
    {20, step20},
    {21, step21},
    {22, step22},
    {23, step23},
    {24, step24},
    {25, step25},
    {26, step26},
    {27, step27},
    {28, step28},
    {29, step29},
};
} // namespace

namespace UpgradeSteps {
// The span points into the static array above, so it stays valid for the whole run and callers own
// nothing.
std::span<const UpgradeStep> toVersion29()
{
    return kSteps;
}
} // namespace UpgradeSteps
