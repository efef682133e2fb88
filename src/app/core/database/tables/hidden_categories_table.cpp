/*
 * Describes the table of hidden category names, with uniqueness counted per profile and kind of
 * content.
 */
#include "core/database/tables/hidden_categories_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(HiddenCategoriesTable, HiddenCategory, HiddenCategoriesCompanion, ORVIK_HIDDEN_CATEGORIES_COLUMNS)

const TableDescription &HiddenCategoriesTable::description()
{
    // Hiding "News" under two content types takes two rows; hiding it twice under the same type
    // breaks the key.
    static const TableDescription table{.sqlName = "hidden_categories",
                                 .rowName = "HiddenCategory",
                                 .companionName = "HiddenCategoriesCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "content_type", "category_name"}}};
    return table;
}
