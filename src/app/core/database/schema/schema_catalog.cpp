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
#include "core/database/tables/seasons_table.h"
#include "core/database/tables/series_table.h"
#include "core/database/tables/tmdb_metadata_table.h"

namespace SchemaCatalog {

const std::vector<const TableSpec *> &tables()
{
    static const std::vector<const TableSpec *> list = {
        &ProfilesTable::spec(),
        &PlaylistsTable::spec(),
        &ChannelsTable::spec(),
        &MoviesTable::spec(),
        &FavoritesTable::spec(),
        &ProgramsTable::spec(),
        &TmdbMetadataTableTable::spec(),
        &HiddenCategoriesTable::spec(),
        &HiddenChannelsTable::spec(),
        &SeriesTable::spec(),
        &SeasonsTable::spec(),
        &EpisodesTable::spec(),
        &PlaybackProgressTable::spec(),
        &ReplayPlaybackProgressTable::spec(),
        &CategoryOrdersTable::spec(),
        &EpisodeWatchProgressTable::spec(),
        &NewEpisodesStateTable::spec(),
        &PlaylistMetadatasTable::spec(),
        &EpgOffsetsTable::spec(),
        &EpgRemindersTable::spec(),
        &EpgSourcesTable::spec(),
        &EpgSourceProgramsTable::spec(),
        &EpgSourceTombstonesTable::spec(),
        &PlaylistOrdersTable::spec(),
        &DownloadsTable::spec(),
        &PlaybackStreamCacheEntriesTable::spec(),
        &HomeSnapshotsTable::spec(),
    };
    return list;
}

const TableSpec *table(const QString &name)
{
    for (const TableSpec *spec : tables()) {
        if (spec->name() == name)
            return spec;
    }
    return nullptr;
}

QSet<QString> dependents(const QString &parent)
{
    static const QHash<QString, QSet<QString>> children = [] {
        QHash<QString, QSet<QString>> map;
        for (const TableSpec *spec : tables()) {
            for (const ColumnSpec &column : spec->columns) {
                if (column.extras.references)
                    map[QString::fromLatin1(column.extras.references).section(QLatin1Char(' '), 0, 0)].insert(
                        spec->name());
            }
        }
        return map;
    }();
    QSet<QString> found;
    QList<QString> pending{parent};
    while (!pending.isEmpty()) {
        for (const QString &child : children.value(pending.takeLast())) {
            if (!found.contains(child)) {
                found.insert(child);
                pending.append(child);
            }
        }
    }
    return found;
}

} // namespace SchemaCatalog
