#pragma once

// The schema of a database file as one line per object ("type|name|table|sql"), sorted, so two files
// can be compared and a file can be compared with a golden text.
#include "core/database/connection/sqlite_connection.h"

#include <QStringList>

inline QStringList schemaLines(SqliteConnection &connection)
{
    QStringList lines;
    for (const SqlRow &row :
         connection.query(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name")))
        lines << QStringLiteral("%1|%2|%3|%4")
                     .arg(row.at(0).toText(), row.at(1).toText(), row.at(2).toText(),
                          row.at(3).toText().replace(QLatin1Char('\n'), QLatin1String("\\n")));
    return lines;
}
