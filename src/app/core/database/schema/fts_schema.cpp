#include "core/database/schema/fts_schema.h"

namespace {
const std::array<FtsIndex, 3> kIndexes = {{
    {"channels_fts", "channels", "name", "\"group\""},
    {"movies_fts", "movies", "name", "\"group\""},
    {"series_fts", "series", "name", "group_title"},
}};
} // namespace

QString FtsIndex::createSql() const
{
    return QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(\n"
                          "  %2,\n"
                          "  %3,\n"
                          "  content='%4',\n"
                          "  content_rowid='id',\n"
                          "  tokenize='unicode61 remove_diacritics 2'\n"
                          ")")
        .arg(QLatin1String(name), QLatin1String(firstColumn), QLatin1String(secondColumn), QLatin1String(contentTable));
}

QStringList FtsIndex::rebuildSqls() const
{
    const QString fts = QLatin1String(name);
    return {QStringLiteral("INSERT INTO %1(%1) VALUES ('delete-all')").arg(fts),
            QStringLiteral("INSERT INTO %1(rowid, %2, %3) SELECT id, %2, %3 FROM %4 ORDER BY id")
                .arg(fts, QLatin1String(firstColumn), QLatin1String(secondColumn), QLatin1String(contentTable))};
}

QStringList FtsIndex::triggerNames() const
{
    const QString fts = QLatin1String(name);
    return {fts + QLatin1String("_ai"), fts + QLatin1String("_ad"), fts + QLatin1String("_au")};
}

QStringList FtsIndex::triggerSqls() const
{
    const QString fts = QLatin1String(name);
    const QString table = QLatin1String(contentTable);
    const QString a = QLatin1String(firstColumn);
    const QString b = QLatin1String(secondColumn);
    const QString insertRow =
        QStringLiteral("INSERT INTO %1(rowid, %2, %3) VALUES (new.id, new.%2, new.%3);").arg(fts, a, b);
    const QString deleteRow =
        QStringLiteral("INSERT INTO %1(%1, rowid, %2, %3) VALUES ('delete', old.id, old.%2, old.%3);").arg(fts, a, b);
    const QStringList names = triggerNames();
    return {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 BEGIN\n  %3\nEND")
            .arg(names[0], table, insertRow),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON %2 BEGIN\n  %3\nEND")
            .arg(names[1], table, deleteRow),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE ON %2 BEGIN\n  %3\n  %4\nEND")
            .arg(names[2], table, deleteRow, insertRow),
    };
}

namespace FtsSchema {

const std::array<FtsIndex, 3> &indexes()
{
    return kIndexes;
}

const FtsIndex *forContentTable(const QString &table)
{
    for (const FtsIndex &index : kIndexes) {
        if (table == QLatin1String(index.contentTable))
            return &index;
    }
    return nullptr;
}

QStringList allTriggerNames()
{
    QStringList names;
    for (const FtsIndex &index : kIndexes)
        names << index.triggerNames();
    return names;
}

} // namespace FtsSchema
