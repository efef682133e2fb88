/*
 * Describes the guide programme table to the database layer, building the description once and
 * handing out the same object on every call.
 */
#include "core/database/tables/epg_source_programs_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(EpgSourceProgramsTable, EpgSourceProgram, EpgSourceProgramsCompanion,
                   ORVIK_EPG_SOURCE_PROGRAMS_COLUMNS)

const TableDescription &EpgSourceProgramsTable::description()
{
    // The inner braces make one composite key, so a programme with the same source, channel and
    // start but a different end still counts as a duplicate.
    static const TableDescription table{.sqlName = "epg_source_programs",
                                 .rowName = "EpgSourceProgram",
                                 .companionName = "EpgSourceProgramsCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"epg_source_id", "channel_id", "start"}}};
    return table;
}
