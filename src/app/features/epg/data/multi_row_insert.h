#pragma once

// One INSERT statement for many rows: `head` ("INSERT ... (<columns>) VALUES ") followed by one group of
// `columns` placeholders per row. The guide writes 500 rows per statement this way.
#include <QString>

inline QString multiRowInsertSql(const QString &head, int columns, qsizetype rows)
{
    QString group = QStringLiteral("(");
    for (int column = 0; column < columns; ++column)
        group += column == 0 ? QStringLiteral("?") : QStringLiteral(", ?");
    group += u')';
    QString sql = head;
    sql.reserve(head.size() + rows * (group.size() + 2));
    for (qsizetype row = 0; row < rows; ++row) {
        if (row > 0)
            sql += QLatin1String(", ");
        sql += group;
    }
    return sql;
}
