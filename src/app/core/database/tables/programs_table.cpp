/*
 * Generates the members of the programmes table and gives it a unique key over channel and start,
 * so two channels may share a start time but one channel cannot repeat it.
 */
#include "core/database/tables/programs_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(ProgramsTable, ProgramRecord, ProgramsCompanion, ORVIK_PROGRAMS_COLUMNS)

const TableDescription &ProgramsTable::description()
{
    static const TableDescription table{.sqlName = "programs",
                                 .rowName = "Program",
                                 .companionName = "ProgramsCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"channel_id", "start"}}};
    return table;
}
