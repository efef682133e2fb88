/*
 * Publishes the episode table's name, row type names and columns as one lazily built description.
 */
#include "core/database/tables/episodes_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(EpisodesTable, EpisodesData, EpisodesCompanion, ORVIK_EPISODES_COLUMNS)

const TableDescription &EpisodesTable::description()
{
    // No unique key is listed, so this description lets two rows share a season_id and
    // episode_number.
    static const TableDescription table{.sqlName = "episodes",
                                 .rowName = "EpisodesData",
                                 .companionName = "EpisodesCompanion",
                                 .columns = columns()};
    return table;
}
