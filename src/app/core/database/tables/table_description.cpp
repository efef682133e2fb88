/*
 * Builds the CREATE TABLE text from a table's description and answers lookups on its columns.
 * createSql picks the columns by schema version, takes each one's text from definition() and then
 * appends the table-level keys. Names pass through quoteIdentifier, while defaults and references
 * are inserted as the SQL they already are.
 */
#include "core/database/tables/table_description.h"

#include <cstring>

namespace {
const char *sqlTypeName(SqlType type)
{
    switch (type) {
    case SqlType::text:
        return "TEXT";
    case SqlType::real:
        return "REAL";
    // These share one storage class, so the type alone does not limit a boolean; definition() adds
    // a CHECK for that.
    case SqlType::integer:
    case SqlType::boolean:
    case SqlType::dateTime:
        return "INTEGER";
    }
    return "INTEGER";
}

QString joinQuoted(const std::vector<const char *> &names)
{
    QStringList quoted;
    for (const char *name : names)
        quoted << quoteIdentifier(QLatin1String(name));
    return quoted.join(QStringLiteral(", "));
}
} // namespace

// Quoting lets columns be named after SQL keywords, such as "end" or "cast". An inner quote is
// doubled: a"b becomes "a""b".
QString quoteIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// For `hasNewContent` this gives "has_new_content" INTEGER NOT NULL DEFAULT 0 CHECK
// ("has_new_content" IN (0, 1)). A text default must bring its own single quotes.
QString ColumnDescription::definition() const
{
    QString sql = quoteIdentifier(name()) + QLatin1Char(' ') + QLatin1String(sqlTypeName(type)) +
                  (nullable() ? QLatin1String(" NULL") : QLatin1String(" NOT NULL"));
    if (extras.defaultSql)
        sql += QLatin1String(" DEFAULT ") + QLatin1String(extras.defaultSql);
    if (extras.autoIncrement)
        sql += QLatin1String(" PRIMARY KEY AUTOINCREMENT");
    if (extras.references)
        sql += QLatin1String(" REFERENCES ") + QLatin1String(extras.references);
    if (type == SqlType::boolean)
        sql += QLatin1String(" CHECK (") + quoteIdentifier(name()) + QLatin1String(" IN (0, 1))");
    return sql;
}

const ColumnDescription *TableDescription::column(const char *sqlName) const
{
    for (const ColumnDescription &description : columns) {
        if (std::strcmp(description.sqlName, sqlName) == 0)
            return &description;
    }
    return nullptr;
}

// The result is -1 both for an unknown column and for one without a bound.
int TableDescription::maxLength(const char *sqlName) const
{
    const ColumnDescription *described = column(sqlName);
    return described ? described->extras.maxLength : -1;
}

QStringList TableDescription::keyColumns() const
{
    QStringList keys;
    for (const char *name : compositeKey)
        keys << QString::fromLatin1(name);
    for (const ColumnDescription &column : columns) {
        if (column.role == ColumnRole::key)
            keys << column.name();
    }
    return keys;
}

QString TableDescription::createSql(int version, const QString &createAs) const
{
    QStringList definitions;
    for (const ColumnDescription &column : columns) {
        // At version 29 the series table has `poster_path` (since 29) but not `plot_fr` (since
        // 46).
        if (column.extras.since <= version)
            definitions << column.definition();
    }
    QString sql = QLatin1String("CREATE TABLE IF NOT EXISTS ") +
                  quoteIdentifier(createAs.isEmpty() ? name() : createAs) + QLatin1String(" (") +
                  definitions.join(QStringLiteral(", "));
    for (const ColumnDescription &column : columns) {
        // An auto-increment key already has PRIMARY KEY in its column definition, and SQLite
        // rejects a second one.
        if (column.role == ColumnRole::key && !column.extras.autoIncrement)
            sql += QLatin1String(", PRIMARY KEY (") + quoteIdentifier(column.name()) + QLatin1Char(')');
    }
    if (!compositeKey.empty())
        sql += QLatin1String(", PRIMARY KEY (") + joinQuoted(compositeKey) + QLatin1Char(')');
    // Keys are not filtered by version, so their columns must exist at the version asked for.
    for (const auto &unique : uniqueKeys)
        sql += QLatin1String(", UNIQUE (") + joinQuoted(unique) + QLatin1Char(')');
    return sql + QLatin1String(");");
}

QString TableDescription::createSql() const
{
    return createSql(SqlDefaults::kLatestVersion);
}
