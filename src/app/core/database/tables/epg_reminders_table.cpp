/*
 * Supplies the code and the description of epg_reminders, whose unique key leaves a profile one
 * reminder for each channel and start time, whatever the title.
 */
#include "core/database/tables/epg_reminders_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(EpgRemindersTable, EpgReminder, EpgRemindersCompanion, ORVIK_EPG_REMINDERS_COLUMNS)

const TableDescription &EpgRemindersTable::description()
{
    static const TableDescription table{.sqlName = "epg_reminders",
                                 .rowName = "EpgReminder",
                                 .companionName = "EpgRemindersCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "channel_id", "program_start"}}};
    return table;
}
