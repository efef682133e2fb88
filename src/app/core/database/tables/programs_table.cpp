#include "core/database/tables/programs_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(ProgramsTable, ProgramRecord, ProgramsCompanion, ORVIK_PROGRAMS_COLUMNS)

const TableSpec &ProgramsTable::spec()
{
    static const TableSpec table{.sqlName = "programs",
                                 .rowName = "Program",
                                 .companionName = "ProgramsCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"channel_id", "start"}}};
    return table;
}
