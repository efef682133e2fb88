/*
 * Describes the home snapshot table, which holds at most one row per profile.
 */
#include "core/database/tables/home_snapshots_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(HomeSnapshotsTable, HomeSnapshotRow, HomeSnapshotsCompanion, ORVIK_HOME_SNAPSHOTS_COLUMNS)

const TableDescription &HomeSnapshotsTable::description()
{
    // No uniqueKeys entry is needed for that limit, because profile_id is itself the key column.
    static const TableDescription table{.sqlName = "home_snapshots",
                                 .rowName = "HomeSnapshotRow",
                                 .companionName = "HomeSnapshotsCompanion",
                                 .columns = columns()};
    return table;
}
