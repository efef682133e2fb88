/*
 * Holds every index of the schema as plain data in one constant table and turns each entry into
 * the SQL that creates or drops it. The lookup functions are filters over that table: they hand
 * out references and pointers to its entries, never copies, and nothing here touches a database. A
 * caller picks entries by name or by group and then runs the text from createSql() or dropSql()
 * itself. The order of the entries matters, since the filters keep it and so pass it on as the
 * order of creation.
 */
#include "core/database/schema/index_catalog.h"

#include <cstring>
#include <stdexcept>

// Builds the statement by joining the fields as they stand, with no quoting or escaping, so each
// field must already be valid SQL. That is why columns named after SQL keywords carry their own
// quotes in the table, as in "group" and "end". The settling statement of a unique index is not
// part of the result: a caller that runs only this text on a table with duplicate keys gets an
// error from SQLite instead of an index.
QString IndexDescription::createSql() const
{
    // IF NOT EXISTS looks at the name alone. An index that already has this name keeps its old
    // columns and condition, and the statement still succeeds, so a changed entry reaches an
    // existing file only after the old index is dropped. For idx_downloads_canonical the text
    // becomes CREATE UNIQUE INDEX IF NOT EXISTS idx_downloads_canonical ON downloads (profile_id,
    // item_type, canonical_id).
    QString sql = QLatin1String(unique ? "CREATE UNIQUE INDEX IF NOT EXISTS " : "CREATE INDEX IF NOT EXISTS ") +
                  QLatin1String(name) + QLatin1String(" ON ") + QLatin1String(table) + QLatin1String(" (") +
                  QLatin1String(columns) + QLatin1Char(')');
    // A null condition means a full index. Otherwise the index is partial and holds just the
    // matching rows: idx_new_episodes_state_not_seen ends in WHERE is_seen = 0. SQLite uses such
    // an index only for queries whose own conditions imply this one, so tightening a condition can
    // silently take the index away from a query. On a unique index the condition also limits which
    // rows must differ: profiles without a backend_id never clash.
    if (where)
        sql += QLatin1String(" WHERE ") + QLatin1String(where);
    // There is no closing semicolon; sameDefinition() ignores semicolons, so this does not matter
    // when the text is compared with a stored statement.
    return sql;
}

// Needs only the name, because index names are unique across a whole SQLite database and not per
// table. IF EXISTS makes it harmless to repeat, and also to run on a file that never had the
// index.
QString IndexDescription::dropSql() const
{
    // Drops whatever index bears the name, even one whose definition differs from this entry.
    return QLatin1String("DROP INDEX IF EXISTS ") + QLatin1String(name);
}

namespace IndexCatalog {

namespace {
using G = IndexGroup;

// clang-format off
const std::vector<IndexDescription> kIndexes = {
    {"idx_channels_profile_id", "channels", "profile_id", G::declared},
    {"idx_channels_playlist_id", "channels", "playlist_id", G::declared},
    {"idx_channels_group", "channels", "\"group\"", G::declared},
    {"idx_channels_tvg_id", "channels", "tvg_id", G::declared},
    {"idx_channels_playlist_source_item", "channels", "playlist_id, source_item_id", G::declared},
    {"idx_channels_name", "channels", "name", G::declared},
    {"idx_movies_profile_id", "movies", "profile_id", G::declared},
    {"idx_movies_playlist_id", "movies", "playlist_id", G::declared},
    {"idx_movies_group", "movies", "\"group\"", G::declared},
    {"idx_movies_tmdb_id", "movies", "tmdb_id", G::declared},
    {"idx_movies_playlist_source_item", "movies", "playlist_id, source_item_id", G::declared},
    // Only the rows the server catalogue filed carry these ids: a source's own rows stay out of them.
    {"idx_movies_catalog_v2_item_profile", "movies", "catalog_v2_item_id, catalog_v2_profile_id", G::catalogMirror, false, "catalog_v2_item_id IS NOT NULL"},
    {"idx_movies_catalog_v2_stream_source_profile", "movies", "catalog_v2_stream_id, catalog_v2_source_id, catalog_v2_profile_id", G::catalogMirror, false, "catalog_v2_stream_id IS NOT NULL"},
    {"idx_programs_channel_time", "programs", "channel_id, start, \"end\"", G::declared},
    {"idx_programs_profile_channel_start_end", "programs", "profile_id, channel_id, start, \"end\"", G::declared},
    {"idx_hidden_channels_profile_id", "hidden_channels", "profile_id", G::declared},
    {"idx_hidden_channels_profile_group", "hidden_channels", "profile_id, group_name", G::declared},
    {"idx_series_profile_id", "series", "profile_id", G::declared},
    {"idx_series_playlist_id", "series", "playlist_id", G::declared},
    {"idx_series_group_title", "series", "group_title", G::declared},
    {"idx_series_name", "series", "name", G::declared},
    {"idx_series_tmdb_id", "series", "tmdb_id", G::declared},
    {"idx_series_catalog_v2_item_profile", "series", "catalog_v2_item_id, catalog_v2_profile_id", G::catalogMirror, false, "catalog_v2_item_id IS NOT NULL"},
    {"idx_series_catalog_v2_stream_source_profile", "series", "catalog_v2_stream_id, catalog_v2_source_id, catalog_v2_profile_id", G::catalogMirror, false, "catalog_v2_stream_id IS NOT NULL"},
    {"idx_seasons_profile_id", "seasons", "profile_id", G::declared},
    {"idx_seasons_series_id", "seasons", "series_id", G::declared},
    {"idx_episodes_profile_id", "episodes", "profile_id", G::declared},
    {"idx_episodes_series_id", "episodes", "series_id", G::declared},
    {"idx_episodes_season_id", "episodes", "season_id", G::declared},
    {"idx_episodes_catalog_v2_episode_profile", "episodes", "catalog_v2_episode_id, catalog_v2_profile_id", G::catalogMirror, false, "catalog_v2_episode_id IS NOT NULL"},
    {"idx_episodes_catalog_v2_provider_source_profile", "episodes", "catalog_v2_provider_episode_id, catalog_v2_source_id, catalog_v2_profile_id", G::catalogMirror, false, "catalog_v2_provider_episode_id IS NOT NULL"},
    {"idx_episodes_catalog_v2_series_season_episode", "episodes", "catalog_v2_series_item_id, catalog_v2_season_number, catalog_v2_episode_number, catalog_v2_source_id, catalog_v2_profile_id", G::catalogMirror, false, "catalog_v2_series_item_id IS NOT NULL"},
    {"idx_category_orders_profile_id", "category_orders", "profile_id", G::declared},
    {"idx_category_orders_profile_type", "category_orders", "profile_id, content_type", G::declared},
    {"idx_playlist_metadatas_last_refresh", "playlist_metadatas", "last_refresh", G::declared},
    {"idx_epg_offsets_profile_id", "epg_offsets", "profile_id", G::declared},
    {"idx_epg_offsets_profile_scope", "epg_offsets", "profile_id, scope_type, scope_id", G::declared},
    {"idx_epg_reminders_profile_id", "epg_reminders", "profile_id", G::declared},
    {"idx_epg_reminders_remind_at", "epg_reminders", "remind_at", G::declared},
    {"idx_epg_reminders_profile_status", "epg_reminders", "profile_id, status", G::declared},
    {"idx_epg_sources_profile_priority", "epg_sources", "profile_id, priority", G::declared},
    {"idx_epg_sources_profile_backend", "epg_sources", "profile_id, backend_id", G::declared},
    {"idx_epg_source_programs_profile_channel_time", "epg_source_programs", "profile_id, channel_id, start, \"end\"", G::declared},
    {"idx_epg_source_programs_source_time", "epg_source_programs", "epg_source_id, start, \"end\"", G::declared},
    {"idx_epg_source_tombstones_profile_deleted", "epg_source_tombstones", "profile_id, deleted_at", G::declared},
    {"idx_playlist_orders_profile_id", "playlist_orders", "profile_id", G::declared},
    {"idx_playlist_orders_profile_position", "playlist_orders", "profile_id, position", G::declared},
    {"idx_downloads_profile_status", "downloads", "profile_id, status", G::declared},
    // A second row for the same item would have replaced the first had the index existed: keep the newest.
    {"idx_downloads_canonical", "downloads", "profile_id, item_type, canonical_id", G::declared, true, nullptr,
     "DELETE FROM downloads WHERE id NOT IN (SELECT MAX(id) FROM downloads GROUP BY profile_id, item_type, canonical_id)"},
    {"idx_playback_stream_cache_profile_cache_key", "playback_stream_cache_entries", "profile_id, cache_key", G::declared, true, nullptr,
     "DELETE FROM playback_stream_cache_entries WHERE id NOT IN (SELECT MAX(id) FROM playback_stream_cache_entries GROUP BY profile_id, cache_key)"},
    {"idx_playback_stream_cache_expires_at", "playback_stream_cache_entries", "expires_at", G::declared},

    {"idx_movies_profile_rating_added_id", "movies", "profile_id, rating DESC, added_at DESC, id DESC", G::performance},
    {"idx_movies_profile_name_id", "movies", "profile_id, name ASC, id ASC", G::performance},
    {"idx_movies_profile_release_added_id", "movies", "profile_id, release_date DESC, added_at DESC, id DESC", G::performance},
    {"idx_movies_profile_group_name_id", "movies", "profile_id, \"group\" ASC, name ASC, id ASC", G::performance},
    {"idx_movies_profile_added_id", "movies", "profile_id, added_at DESC, id DESC", G::performance},
    {"idx_movies_profile_tmdb_id", "movies", "profile_id, tmdb_id", G::performance},
    // Counts titles by category (rows without a TMDB id plus the distinct ids) from the index alone.
    {"idx_movies_profile_group_tmdb_id", "movies", "profile_id, \"group\", tmdb_id", G::performance},
    {"idx_series_profile_rating_added_id", "series", "profile_id, rating DESC, added_at DESC, id DESC", G::performance},
    {"idx_series_profile_name_id", "series", "profile_id, name ASC, id ASC", G::performance},
    {"idx_series_profile_group_name_id", "series", "profile_id, group_title ASC, name ASC, id ASC", G::performance},
    {"idx_series_profile_added_id", "series", "profile_id, added_at DESC, id DESC", G::performance},
    {"idx_series_profile_tmdb_id", "series", "profile_id, tmdb_id", G::performance},
    // The series tab's counts and pages of a category read the TMDB ids from the index alone.
    {"idx_series_profile_group_tmdb_id", "series", "profile_id, group_title, tmdb_id", G::performance},
    {"idx_playback_progress_profile_watched_last_played", "playback_progress", "profile_id, is_watched, last_played_at DESC", G::performance},
    {"idx_episode_watch_profile_watched_last_played", "episode_watch_progress", "profile_id, is_watched, last_played_at DESC", G::performance},
    {"idx_channels_profile_duration_id", "channels", "profile_id, duration, id", G::performance},
    {"idx_channels_profile_duration_group_name_id", "channels", "profile_id, duration, \"group\", name, id", G::performance},
    {"idx_hidden_channels_profile_normalized_key", "hidden_channels", "profile_id, normalized_key", G::performance},
    {"idx_episode_watch_progress_episode_id", "episode_watch_progress", "episode_id", G::performance},

    {"idx_epg_source_programs_channel_id", "epg_source_programs", "channel_id", G::foreignKey},
    {"idx_epg_reminders_channel_id", "epg_reminders", "channel_id", G::foreignKey},
    {"idx_new_episodes_state_series_id", "new_episodes_state", "series_id", G::foreignKey},

    {"idx_replay_progress_playlist_id", "replay_playback_progress", "playlist_id", G::replay},

    {"idx_episode_watch_progress_profile_id", "episode_watch_progress", "profile_id", G::upgradeKept},
    {"idx_episode_watch_progress_watched", "episode_watch_progress", "is_watched", G::upgradeKept},
    {"idx_new_episodes_state_profile_id", "new_episodes_state", "profile_id", G::upgradeKept},
    {"idx_new_episodes_state_not_seen", "new_episodes_state", "is_seen", G::upgradeKept, false, "is_seen = 0"},
    // Deleting a profile would take its data with it: later duplicates lose only their link to the backend.
    {"idx_profiles_backend_id_unique", "profiles", "backend_id", G::upgradeKept, true, "backend_id IS NOT NULL",
     "UPDATE profiles SET backend_id = NULL WHERE backend_id IS NOT NULL AND id NOT IN "
     "(SELECT MIN(id) FROM profiles WHERE backend_id IS NOT NULL GROUP BY backend_id)"},

    // Nothing filters or sorts on is_favorite, and the reads by film name or newest first all name their
    // profile, whose own indexes serve them.
    {"idx_channels_favorite", "channels", "is_favorite", G::upgradeDropped},
    {"idx_channels_profile_favorite", "channels", "profile_id, is_favorite", G::upgradeDropped},
    {"idx_movies_name", "movies", "name", G::upgradeDropped},
    {"idx_movies_favorite", "movies", "is_favorite", G::upgradeDropped},
    {"idx_movies_added_at", "movies", "added_at", G::upgradeDropped},
    {"idx_programs_channel_id", "programs", "channel_id", G::upgradeDropped},
    {"idx_programs_start", "programs", "start", G::upgradeDropped},
    {"idx_programs_end", "programs", "\"end\"", G::upgradeDropped},
    {"idx_programs_profile_id", "programs", "profile_id", G::upgradeDropped},
};
// clang-format on
} // namespace

// Includes the upgradeDropped entries, so creating everything returned here would bring back
// indexes that a current file must not have; current() leaves them out. The table is filled during
// static initialization, so the constructors of globals in other source files must not rely on it.
const std::vector<IndexDescription> &all()
{
    return kIndexes;
}

// Finds an entry of any group, the dropped ones included. The reference points into the constant
// table and stays valid for the rest of the program.
const IndexDescription &byName(const char *name)
{
    // A linear scan is enough for a list this short. Names are expected to be unique: with two
    // equal names the first would win and the second could not be reached from here.
    for (const IndexDescription &index : kIndexes) {
        // Compares the characters and not the pointers, since equal literals from different source
        // files may have different addresses.
        if (std::strcmp(index.name, name) == 0)
            return index;
    }
    // An unknown name is a programming error, such as a typo or an entry that was removed while a
    // caller still names it. Throwing makes it show at once, where a null result would have to be
    // checked by each caller.
    throw std::logic_error(std::string("unknown index ") + name);
}

// Selects by exclusion, so an entry of a newly added group counts as current without a change
// here. Groups are not sorted together: the catalogMirror entries of movies, for example, come
// between declared ones, just as in the table.
std::vector<const IndexDescription *> current()
{
    // The pointers refer to entries of the constant table, which never grows or moves, so they
    // outlive this vector and must not be deleted.
    std::vector<const IndexDescription *> indexes;
    for (const IndexDescription &index : kIndexes) {
        // Moving an entry to upgradeDropped is what takes it out of the current schema; its
        // description stays available, so dropSql() can still be built for it.
        if (index.group != IndexGroup::upgradeDropped)
            indexes.push_back(&index);
    }
    return indexes;
}

// Returns exactly one group in table order, for an installer that adds its indexes separately.
// Asking for IndexGroup::replay gives a single pointer, to idx_replay_progress_playlist_id.
std::vector<const IndexDescription *> group(IndexGroup wanted)
{
    std::vector<const IndexDescription *> indexes;
    for (const IndexDescription &index : kIndexes) {
        // An exact match, so upgradeDropped can be asked for here as well, which gives the entries
        // that current() skips.
        if (index.group == wanted)
            indexes.push_back(&index);
    }
    return indexes;
}

} // namespace IndexCatalog
