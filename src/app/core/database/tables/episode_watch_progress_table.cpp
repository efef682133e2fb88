/*
 * Describes the per-profile episode progress table, whose rows are told apart by profile and
 * episode.
 */
#include "core/database/tables/episode_watch_progress_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(EpisodeWatchProgressTable, EpisodeWatchProgressData, EpisodeWatchProgressCompanion,
                   ORVIK_EPISODE_WATCH_PROGRESS_COLUMNS)

const TableDescription &EpisodeWatchProgressTable::description()
{
    // Profiles 1 and 2 can each keep a row for episode 7, but neither can have two; sync_key stays
    // outside the key and does not separate rows.
    static const TableDescription table{.sqlName = "episode_watch_progress",
                                 .rowName = "EpisodeWatchProgressData",
                                 .companionName = "EpisodeWatchProgressCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "episode_id"}}};
    return table;
}
