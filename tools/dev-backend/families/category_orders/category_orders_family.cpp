/*
 * Configures the shared profile-set base for category positions: the constructor passes the
 * address, list key, table and fields, and adds no behaviour of its own.
 */
#include "families/category_orders/category_orders_family.h"

using Kind = ProfileSetField::Kind;

// newerWinsBy repeats the name of the updatedAt field, so renaming that field means changing both
// places.
CategoryOrdersFamily::CategoryOrdersFamily()
    : ProfileSetFamily({.familyName = QStringLiteral("category-orders"),
                        .path = QStringLiteral("/category-orders"),
                        .listKey = QStringLiteral("orders"),
                        .table = QStringLiteral("category_orders"),
                        .fields = {{QStringLiteral("contentType"), Kind::text, true, true},
                                   {QStringLiteral("categoryName"), Kind::text, true, true},
                                   {QStringLiteral("position"), Kind::integer, true, false},
                                   {QStringLiteral("updatedAt"), Kind::timeText, false, false}},
                        .newerWinsBy = QStringLiteral("updatedAt")})
{
}
