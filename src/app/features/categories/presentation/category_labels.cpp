/*
 * Gives QML stateless access to the label helpers; shown() uses the same rule as the sidebar's
 * label role outside reorder mode, so both agree on a name.
 */
#include "features/categories/presentation/category_labels.h"

#include "core/utils/string_cleaner.h"
#include "features/categories/presentation/category_order_rules.h"

CategoryLabels *CategoryLabels::create(QQmlEngine *, QJSEngine *)
{
    return new CategoryLabels;
}

QString CategoryLabels::shown(const QString &name, const QString &customName)
{
    return category_order_rules::displayCategoryLabel(name, customName);
}

// Takes no custom name into account, unlike shown().
QString CategoryLabels::cleaned(const QString &name)
{
    return StringCleaner::cleanCategoryName(name);
}

int CategoryLabels::contentTypeIcon(const QString &contentType)
{
    return category_order_rules::contentTypeIcon(contentType);
}

QString CategoryLabels::searchMemoryKey(const QString &contentType)
{
    return category_order_rules::searchMemoryKey(contentType);
}
