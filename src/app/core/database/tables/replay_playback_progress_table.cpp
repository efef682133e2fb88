/*
 * Generates the members of the replay progress table and names the four columns that together form
 * its primary key. No column has the key role, so a row is found by profile, playlist, stream and
 * programme start.
 */
#include "core/database/tables/replay_playback_progress_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(ReplayPlaybackProgressTable, ReplayPlaybackProgressData, ReplayPlaybackProgressCompanion,
                   ORVIK_REPLAY_PLAYBACK_PROGRESS_COLUMNS)

const TableDescription &ReplayPlaybackProgressTable::description()
{
    static const TableDescription table{.sqlName = "replay_playback_progress",
                                 .rowName = "ReplayPlaybackProgressData",
                                 .companionName = "ReplayPlaybackProgressCompanion",
                                 .columns = columns(),
                                 .compositeKey = {"profile_id", "playlist_id", "stream_id", "program_start"}};
    return table;
}
