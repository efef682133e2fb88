/*
 * Describes the table of cached content counts, where each source has at most one row.
 */
#include "core/database/tables/playlist_metadatas_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(PlaylistMetadatasTable, PlaylistMetadata, PlaylistMetadatasCompanion,
                   ORVIK_PLAYLIST_METADATAS_COLUMNS)

const TableDescription &PlaylistMetadatasTable::description()
{
    // playlist_id is the key column, so a refresh has to replace or update the existing row
    // instead of adding another.
    static const TableDescription table{.sqlName = "playlist_metadatas",
                                 .rowName = "PlaylistMetadata",
                                 .companionName = "PlaylistMetadatasCompanion",
                                 .columns = columns()};
    return table;
}
