/*
 * Supplies the code and the description of epg_offsets, whose unique key leaves a profile one time
 * shift for each pair of scope_type and scope_id.
 */
#include "core/database/tables/epg_offsets_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(EpgOffsetsTable, EpgOffset, EpgOffsetsCompanion, ORVIK_EPG_OFFSETS_COLUMNS)

const TableDescription &EpgOffsetsTable::description()
{
    static const TableDescription table{.sqlName = "epg_offsets",
                                 .rowName = "EpgOffset",
                                 .companionName = "EpgOffsetsCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "scope_type", "scope_id"}}};
    return table;
}
