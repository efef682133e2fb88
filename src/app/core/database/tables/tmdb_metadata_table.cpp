#include "core/database/tables/tmdb_metadata_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(TmdbMetadataTableTable, TmdbMetadataTableData, TmdbMetadataTableCompanion,
                   ORVIK_TMDB_METADATA_COLUMNS)

const TableDescription &TmdbMetadataTableTable::description()
{
    static const TableDescription table{.sqlName = "tmdb_metadata",
                                 .rowName = "TmdbMetadataTableData",
                                 .companionName = "TmdbMetadataTableCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"channel_id"}}};
    return table;
}
