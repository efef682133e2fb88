/*
 * Supplies the code and the description of category_orders, built once on first use; its unique
 * key allows a profile one row for each category name within a content type.
 */
#include "core/database/tables/category_orders_table.h"

#include "core/database/tables/row_codec.h"

ORVIK_DEFINE_TABLE(CategoryOrdersTable, CategoryOrder, CategoryOrdersCompanion, ORVIK_CATEGORY_ORDERS_COLUMNS)

const TableDescription &CategoryOrdersTable::description()
{
    static const TableDescription table{.sqlName = "category_orders",
                                 .rowName = "CategoryOrder",
                                 .companionName = "CategoryOrdersCompanion",
                                 .columns = columns(),
                                 .uniqueKeys = {{"profile_id", "content_type", "category_name"}}};
    return table;
}
