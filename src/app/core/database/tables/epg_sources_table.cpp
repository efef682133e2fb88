/*
 * Ties the guide source row type to its SQL table through one shared, constant description.
 */
#include "core/database/tables/epg_sources_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(EpgSourcesTable, EpgSourceRecord, EpgSourcesCompanion, ORVIK_EPG_SOURCES_COLUMNS)

const TableDescription &EpgSourcesTable::description()
{
    // The rowName text is "EpgSource" although the C++ row type is EpgSourceRecord, so the two are
    // not interchangeable.
    static const TableDescription table{.sqlName = "epg_sources",
                                 .rowName = "EpgSource",
                                 .companionName = "EpgSourcesCompanion",
                                 .columns = columns()};
    return table;
}
