/*
 * Keeps one ordered list of table descriptions and answers questions about it by walking that
 * list. Schema creation, alignment, lookup by name and the foreign-key graph all draw on it, so a
 * description added to the list reaches them together. The list and the graph are each built on
 * first use and then kept unchanged.
 */
#include "core/database/schema/schema_catalog.h"

#include "core/database/tables/category_orders_table.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/downloads_table.h"
#include "core/database/tables/epg_offsets_table.h"
#include "core/database/tables/epg_reminders_table.h"
#include "core/database/tables/epg_source_programs_table.h"
#include "core/database/tables/epg_source_tombstones_table.h"
#include "core/database/tables/epg_sources_table.h"
#include "core/database/tables/episode_watch_progress_table.h"
#include "core/database/tables/episodes_table.h"
#include "core/database/tables/favorites_table.h"
#include "core/database/tables/hidden_categories_table.h"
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
#include "core/database/tables/programs_table.h"
#include "core/database/tables/replay_playback_progress_table.h"
#include "core/database/tables/retired_sync_ids_table.h"
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/database/tables/tmdb_metadata_table.h"

namespace SchemaCatalog {

const std::vector<const TableDescription *> &tables()
{
    // Holds addresses and no copies, so each description has to outlive the list. Its order is the
    // order in which a new file's tables are created and an older file's tables are aligned.
    static const std::vector<const TableDescription *> list = {
        &ProfilesTable::description(),
        &PlaylistsTable::description(),
        &ChannelsTable::description(),
        &MoviesTable::description(),
        &FavoritesTable::description(),
        &ProgramsTable::description(),
        &TmdbMetadataTableTable::description(),
        &HiddenCategoriesTable::description(),
        &HiddenChannelsTable::description(),
        &SeriesTable::description(),
        &SeasonsTable::description(),
        &EpisodesTable::description(),
        &PlaybackProgressTable::description(),
        &ReplayPlaybackProgressTable::description(),
        &CategoryOrdersTable::description(),
        &EpisodeWatchProgressTable::description(),
        &NewEpisodesStateTable::description(),
        &PlaylistMetadatasTable::description(),
        &EpgOffsetsTable::description(),
        &EpgRemindersTable::description(),
        &EpgSourcesTable::description(),
        &EpgSourceProgramsTable::description(),
        &EpgSourceTombstonesTable::description(),
        &PlaylistOrdersTable::description(),
        &DownloadsTable::description(),
        &PlaybackStreamCacheEntriesTable::description(),
        &HomeSnapshotsTable::description(),
        &RetiredSyncIdsTable::description(),
    };
    return list;
}

// An exact, case-sensitive search from the start of the list. An unknown name gives a null
// pointer, which callers have to test before use.
const TableDescription *table(const QString &name)
{
    for (const TableDescription *description : tables()) {
        if (description->name() == name)
            return description;
    }
    return nullptr;
}

QSet<QString> dependents(const QString &parent)
{
    // Maps each referenced table to the tables that refer to it directly. It is computed once,
    // from the columns of the descriptions and not from the file.
    static const QHash<QString, QSet<QString>> children = [] {
        QHash<QString, QSet<QString>> map;
        for (const TableDescription *description : tables()) {
            for (const ColumnDescription &column : description->columns) {
                // The text before the first space is the referenced table: `playlists (id) ON
                // DELETE CASCADE` gives `playlists`. The name therefore has to be followed by a
                // space, or the key would not equal a table name.
                if (column.extras.references)
                    map[QString::fromLatin1(column.extras.references).section(QLatin1Char(' '), 0, 0)].insert(
                        description->name());
            }
        }
        return map;
    }();
    QSet<QString> found;
    // A work list in place of recursion. If B refers to A and C refers to B, asking for A takes A
    // and adds B, then takes B and adds C, and the result is B and C. The parent itself appears in
    // the result only when a chain of references leads back to it.
    QList<QString> pending{parent};
    while (!pending.isEmpty()) {
        for (const QString &child : children.value(pending.takeLast())) {
            // Queues a table only the first time it is met, so tables that refer to each other or
            // to themselves cannot keep the loop running.
            if (!found.contains(child)) {
                found.insert(child);
                pending.append(child);
            }
        }
    }
    return found;
}

} // namespace SchemaCatalog
