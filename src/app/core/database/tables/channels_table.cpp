/*
 * Supplies the code and the description of the channels table, which is built on the first call
 * and shared by later ones.
 */
#include "core/database/tables/channels_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(ChannelsTable, ChannelRecord, ChannelsCompanion, ORVIK_CHANNELS_COLUMNS)

const TableDescription &ChannelsTable::description()
{
    static const TableDescription table{
        .sqlName = "channels", .rowName = "Channel", .companionName = "ChannelsCompanion", .columns = columns()};
    return table;
}
