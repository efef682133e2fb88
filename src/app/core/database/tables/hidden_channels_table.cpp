/*
 * Describes the table of hidden channels, which identifies a channel within a profile by its
 * normalised key.
 */
#include "core/database/tables/hidden_channels_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(HiddenChannelsTable, HiddenChannel, HiddenChannelsCompanion, ORVIK_HIDDEN_CHANNELS_COLUMNS)

const TableDescription &HiddenChannelsTable::description()
{
    // group_name and channel_name are outside the key, so two channels that normalise to the same
    // text share one row.
    static const TableDescription table{.sqlName = "hidden_channels",
                                 .rowName = "HiddenChannel",
                                 .companionName = "HiddenChannelsCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "normalized_key"}}};
    return table;
}
