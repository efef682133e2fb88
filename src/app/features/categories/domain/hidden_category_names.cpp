/*
 * Copies the hidden set into a sorted list, then appends each name not already listed.
 */
#include "features/categories/domain/hidden_category_names.h"

QStringList withHiddenCategories(QStringList names, const QSet<QString> &hidden)
{
    QStringList extra(hidden.begin(), hidden.end());
    extra.sort();
    for (const QString &name : extra)
        if (!names.contains(name))
            names.append(name);
    return names;
}
