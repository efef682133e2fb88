/*
 * Generates the members of the series table and adds a plain function that reads a row from JSON.
 */
#include "core/database/tables/series_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(SeriesTable, SeriesData, SeriesCompanion, ORVIK_SERIES_COLUMNS)

const TableDescription &SeriesTable::description()
{
    static const TableDescription table{.sqlName = "series",
                                 .rowName = "SeriesData",
                                 .companionName = "SeriesCompanion",
                                 .columns = columns()};
    return table;
}

// Fixes the row type of the generic reader, so callers need only the table header and not
// row_codec.h.
SeriesData seriesDataFromJson(const QJsonObject &json)
{
    return RowCodec::rowFromJson<SeriesData>(json);
}
