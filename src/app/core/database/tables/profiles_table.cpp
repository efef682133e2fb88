/*
 * Generates the members of the profiles table and describes it with no composite or unique key
 * beyond its auto-incremented id.
 */
#include "core/database/tables/profiles_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(ProfilesTable, Profile, ProfilesCompanion, ORVIK_PROFILES_COLUMNS)

const TableDescription &ProfilesTable::description()
{
    static const TableDescription table{
        .sqlName = "profiles", .rowName = "Profile", .companionName = "ProfilesCompanion", .columns = columns()};
    return table;
}
