/*
 * Finds a row's value by its column label; when labels repeat, the first column wins.
 */
#include "core/database/connection/sql_row.h"

const SqlValue *SqlRow::find(QStringView label) const
{
    const qsizetype index = m_labels->indexOf(label);
    return index < 0 ? nullptr : &m_values[size_t(index)];
}

SqlValue SqlRow::value(QStringView label) const
{
    const SqlValue *found = find(label);
    return found ? *found : SqlValue();
}
