#include "core/database/tables/epg_reminders_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(EpgRemindersTable, EpgReminder, EpgRemindersCompanion, ORVIK_EPG_REMINDERS_COLUMNS)

const TableSpec &EpgRemindersTable::spec()
{
    static const TableSpec table{.sqlName = "epg_reminders",
                                 .rowName = "EpgReminder",
                                 .companionName = "EpgRemindersCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "channel_id", "program_start"}}};
    return table;
}
