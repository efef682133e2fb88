/*
 * Describes the playback history table, keyed by the local item id and not by the account's
 * sync_item_id.
 */
#include "core/database/tables/playback_progress_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(PlaybackProgressTable, PlaybackProgressData, PlaybackProgressCompanion,
                   ORVIK_PLAYBACK_PROGRESS_COLUMNS)

const TableDescription &PlaybackProgressTable::description()
{
    // playlist_id is not in the key, so the same item played from two playlists shares one resume
    // point.
    static const TableDescription table{.sqlName = "playback_progress",
                                 .rowName = "PlaybackProgressData",
                                 .companionName = "PlaybackProgressCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "item_type", "item_id"}}};
    return table;
}
