/*
 * Generates the members of the retired ids table and makes profile, store, item type and item id
 * unique together. The episode id is outside that key, so it cannot tell two such rows apart.
 */
#include "core/database/tables/retired_sync_ids_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(RetiredSyncIdsTable, RetiredSyncId, RetiredSyncIdsCompanion, ORVIK_RETIRED_SYNC_IDS_COLUMNS)

const TableDescription &RetiredSyncIdsTable::description()
{
    static const TableDescription table{.sqlName = "retired_sync_ids",
                                 .rowName = "RetiredSyncId",
                                 .companionName = "RetiredSyncIdsCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "store", "item_type", "item_id"}}};
    return table;
}
