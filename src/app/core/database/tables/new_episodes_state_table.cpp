/*
 * Describes the table of new-episode notices, which keeps a single current notice per series and
 * profile.
 */
#include "core/database/tables/new_episodes_state_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(NewEpisodesStateTable, NewEpisodesStateData, NewEpisodesStateCompanion,
                   ORVIK_NEW_EPISODES_STATE_COLUMNS)

const TableDescription &NewEpisodesStateTable::description()
{
    // A series that grows from 8 to 10 episodes and later to 12 must reuse its row, since a second
    // insert would break this key.
    static const TableDescription table{.sqlName = "new_episodes_state",
                                 .rowName = "NewEpisodesStateData",
                                 .companionName = "NewEpisodesStateCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "series_id"}}};
    return table;
}
