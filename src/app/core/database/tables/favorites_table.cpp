/*
 * Describes the favourites table, in which a profile can mark an item only once.
 */
#include "core/database/tables/favorites_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(FavoritesTable, Favorite, FavoritesCompanion, ORVIK_FAVORITES_COLUMNS)

const TableDescription &FavoritesTable::description()
{
    // item_type belongs to the key because item_id alone may repeat across kinds: a movie "42" and
    // a series "42" are two separate favourites.
    static const TableDescription table{.sqlName = "favorites",
                                 .rowName = "Favorite",
                                 .companionName = "FavoritesCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "item_type", "item_id"}}};
    return table;
}
