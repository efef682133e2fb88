/*
 * Describes the table that stores source ordering, one entry for each profile and playlist pair.
 */
#include "core/database/tables/playlist_orders_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(PlaylistOrdersTable, PlaylistOrder, PlaylistOrdersCompanion, ORVIK_PLAYLIST_ORDERS_COLUMNS)

const TableDescription &PlaylistOrdersTable::description()
{
    // position is not in the key, so two playlists of one profile can both hold position 3.
    static const TableDescription table{.sqlName = "playlist_orders",
                                 .rowName = "PlaylistOrder",
                                 .companionName = "PlaylistOrdersCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "playlist_id"}}};
    return table;
}
