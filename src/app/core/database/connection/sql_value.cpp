/*
 * Gives a value's text or hash by testing which type it holds; NULL is the case left over.
 */
#include "core/database/connection/sql_value.h"

QString SqlValue::toText() const
{
    if (isInteger())
        return QString::number(integer());
    // Shortest digits that read back as the same double: 0.1 gives "0.1".
    if (isReal())
        return QString::number(real(), 'g', QLocale::FloatingPointShortest);
    if (isText())
        return text();
    return {};
}

size_t qHash(const SqlValue &value, size_t seed)
{
    if (value.isInteger())
        return qHash(value.integer(), seed);
    if (value.isReal())
        return qHash(value.real(), seed);
    if (value.isText())
        return qHash(value.text(), seed);
    return qHash(0, seed ^ 0x9e3779b9u);
}
