/*
 * Supplies the code and the description of the downloads table, which declares no unique key, so
 * it does not stop a profile from holding two rows for one item.
 */
#include "core/database/tables/downloads_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(DownloadsTable, DownloadRow, DownloadsCompanion, ORVIK_DOWNLOADS_COLUMNS)

const TableDescription &DownloadsTable::description()
{
    static const TableDescription table{.sqlName = "downloads",
                                 .rowName = "DownloadRow",
                                 .companionName = "DownloadsCompanion",
                                 .columns = columns()};
    return table;
}
