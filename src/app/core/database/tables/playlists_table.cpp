/*
 * Describes the source table through one constant object shared by all callers.
 */
#include "core/database/tables/playlists_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(PlaylistsTable, PlaylistRecord, PlaylistsCompanion, ORVIK_PLAYLISTS_COLUMNS)

const TableDescription &PlaylistsTable::description()
{
    // "Playlist" is the described row name, while the C++ struct is PlaylistRecord.
    static const TableDescription table{
        .sqlName = "playlists", .rowName = "Playlist", .companionName = "PlaylistsCompanion", .columns = columns()};
    return table;
}
