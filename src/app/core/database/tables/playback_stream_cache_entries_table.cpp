/*
 * Describes the table of remembered stream openings, built on first use and then shared by all
 * callers.
 */
#include "core/database/tables/playback_stream_cache_entries_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(PlaybackStreamCacheEntriesTable, PlaybackStreamCacheEntry, PlaybackStreamCacheEntriesCompanion,
                   ORVIK_PLAYBACK_STREAM_CACHE_ENTRIES_COLUMNS)

const TableDescription &PlaybackStreamCacheEntriesTable::description()
{
    // The description sets no uniqueness on profile_id and cache_key, so code that reads by
    // cache_key cannot take a single match from it.
    static const TableDescription table{.sqlName = "playback_stream_cache_entries",
                                 .rowName = "PlaybackStreamCacheEntry",
                                 .companionName = "PlaybackStreamCacheEntriesCompanion",
                                 .columns = columns()};
    return table;
}
