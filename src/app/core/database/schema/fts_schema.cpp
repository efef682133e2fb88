#include "core/database/schema/fts_schema.h"

namespace {
const std::array<FtsIndex, 3> kIndexes = {{
    {"channels_fts", "channels", "name, \"group\""},
    {"movies_fts", "movies", "name, \"group\", tmdb_title"},
    {"series_fts", "series", "name, group_title, tmdb_title"},
}};
} // namespace

QString FtsIndex::createSql() const
{
    return QStringLiteral("CREATE VIRTUAL TABLE IF NOT EXISTS %1 USING fts5(\n"
                          "  %2,\n"
                          "  content='%3',\n"
                          "  content_rowid='id',\n"
                          "  tokenize='orvik_words'\n"
                          ")")
        .arg(QLatin1String(name), QString::fromLatin1(columns).replace(QLatin1String(", "), QLatin1String(",\n  ")), QLatin1String(contentTable));
}

QStringList FtsIndex::rebuildSqls() const
{
    const QString fts = QLatin1String(name);
    return {QStringLiteral("INSERT INTO %1(%1) VALUES ('delete-all')").arg(fts),
            QStringLiteral("INSERT INTO %1(rowid, %2) SELECT id, %2 FROM %3 ORDER BY id")
                .arg(fts, QLatin1String(columns), QLatin1String(contentTable))};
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
    const QStringList names = QString::fromLatin1(columns).split(QLatin1String(", "));
    const QString list = names.join(QLatin1String(", "));
    const auto valuesOf = [&names](const QString &row) { return row + names.join(QLatin1String(", ") + row); };
    const QString insertRow =
        QStringLiteral("INSERT INTO %1(rowid, %2) VALUES (new.id, %3);").arg(fts, list, valuesOf(QStringLiteral("new.")));
    const QString deleteRow =
        QStringLiteral("INSERT INTO %1(%1, rowid, %2) VALUES ('delete', old.id, %3);").arg(fts, list, valuesOf(QStringLiteral("old.")));
    const QStringList triggers = triggerNames();
    return {
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER INSERT ON %2 BEGIN\n  %3\nEND")
            .arg(triggers[0], table, insertRow),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER DELETE ON %2 BEGIN\n  %3\nEND")
            .arg(triggers[1], table, deleteRow),
        QStringLiteral("CREATE TRIGGER IF NOT EXISTS %1 AFTER UPDATE ON %2 BEGIN\n  %3\n  %4\nEND")
            .arg(triggers[2], table, deleteRow, insertRow),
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
