/*
 * Generates the members of the seasons table; its description sets no unique key, so the CREATE
 * statement does not stop a series from repeating a season number.
 */
#include "core/database/tables/seasons_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(SeasonsTable, SeasonsData, SeasonsCompanion, ORVIK_SEASONS_COLUMNS)

const TableDescription &SeasonsTable::description()
{
    static const TableDescription table{.sqlName = "seasons",
                                 .rowName = "SeasonsData",
                                 .companionName = "SeasonsCompanion",
                                 .columns = columns()};
    return table;
}
