/*
 * Supplies the table description for pending guide source deletions, with the columns taken from
 * the list macro in the header.
 */
#include "core/database/tables/epg_source_tombstones_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(EpgSourceTombstonesTable, EpgSourceTombstone, EpgSourceTombstonesCompanion,
                   ORVIK_EPG_SOURCE_TOMBSTONES_COLUMNS)

const TableDescription &EpgSourceTombstonesTable::description()
{
    // One tombstone per backend id within a profile: recording "a1" twice for profile 1 collides,
    // while profile 2 can hold its own "a1".
    static const TableDescription table{.sqlName = "epg_source_tombstones",
                                 .rowName = "EpgSourceTombstone",
                                 .companionName = "EpgSourceTombstonesCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "backend_id"}}};
    return table;
}
