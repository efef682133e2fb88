/*
 * Describes the hidden-categories list to ProfileSetFamily, which it hands the path, the JSON list
 * key, the table and two text fields, contentType and categoryName; it adds no handlers and leaves
 * newerWinsBy empty.
 */
#include "families/hidden_categories/hidden_categories_family.h"

using Kind = ProfileSetField::Kind;

HiddenCategoriesFamily::HiddenCategoriesFamily()
    : ProfileSetFamily({.familyName = QStringLiteral("hidden-categories"),
                        .path = QStringLiteral("/hidden-categories"),
                        .listKey = QStringLiteral("hiddenCategories"),
                        .table = QStringLiteral("hidden_categories"),
                        .fields = {{QStringLiteral("contentType"), Kind::text, true, true},
                                   {QStringLiteral("categoryName"), Kind::text, true, true}},
                        .newerWinsBy = {}})
{
}
