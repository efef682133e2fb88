/*
 * Builds the SQL that creates the full-text tables and keeps them in step with their content
 * tables; it returns text and runs nothing itself. An index can be fed by permanent triggers,
 * refilled by rebuildSqls(), or updated in bulk by changeNoteSqls() before a write and
 * changeApplySqls() after it. The permanent triggers must be absent during a bulk write, or the
 * same change would reach the index twice. Since the index keeps no copy of the text, each removal
 * has to supply the old column values.
 */
#include "core/database/schema/fts_schema.h"

namespace {
// Columns must be separated by exactly a comma and one space, because columnsOf() and createSql()
// split on that pair.
const std::array<FtsIndex, 3> kIndexes = {{
    {"channels_fts", "channels", "name, \"group\""},
    {"movies_fts", "movies", "name, \"group\", tmdb_title"},
    {"series_fts", "series", "name, group_title, tmdb_title"},
}};
// The indexed columns of a row, as "row.name, row.group".
QString columnsOf(const char *columns, const QString &row)
{
    // For the columns name, "group" and the prefix old. this gives old.name, old."group"; the
    // leading prefix serves the first column and the join serves the rest.
    return row + QString::fromLatin1(columns).split(QLatin1String(", ")).join(QLatin1String(", ") + row);
}
} // namespace

QString FtsIndex::createSql() const
{
    // The tokenizer is not one of FTS5's built-in ones, so it must be registered on the connection
    // before the table is created or used. A table that already exists is kept as it is, even if
    // its columns differ.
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
    // The two statements must run in this order: delete-all clears the index without needing the
    // old text, and the insert would otherwise add entries a second time.
    return {QStringLiteral("INSERT INTO %1(%1) VALUES ('delete-all')").arg(fts),
            QStringLiteral("INSERT INTO %1(rowid, %2) SELECT id, %2 FROM %3 ORDER BY id")
                .arg(fts, QLatin1String(columns), QLatin1String(contentTable))};
}

QStringList FtsIndex::changeNoteSqls(qint64 lastStoredId) const
{
    const QString fts = QLatin1String(name);
    const QString table = QLatin1String(contentTable);
    const QString list = QLatin1String(columns);
    // The id is written into the SQL as text because SQLite does not allow bound parameters inside
    // a trigger.
    const QString stored = QString::number(lastStoredId);
    // The first change of a row notes the text the index holds; rows added by the write (ids above
    // every stored one, as ids are never reused) were never indexed.
    const QString noteGone = QStringLiteral("INSERT OR IGNORE INTO %1_gone(id, %2) VALUES (old.id, %3);")
                                 .arg(fts, list, columnsOf(columns, QStringLiteral("old.")));
    // With lastStoredId 100, two updates of row 40 keep only its first old text in _gone and its
    // id once in _changed, while row 101 is ignored by both triggers. An update that sets no
    // indexed column is not noted. The tables are created without IF NOT EXISTS, so one round must
    // be applied before the next is set up.
    return {
        QStringLiteral("CREATE TEMP TABLE %1_gone(id INTEGER PRIMARY KEY, %2)").arg(fts, list),
        QStringLiteral("CREATE TEMP TABLE %1_changed(id INTEGER PRIMARY KEY)").arg(fts),
        QStringLiteral("CREATE TEMP TRIGGER %1_note_ad AFTER DELETE ON main.%2 WHEN old.id <= %3 BEGIN\n  %4\nEND")
            .arg(fts, table, stored, noteGone),
        QStringLiteral("CREATE TEMP TRIGGER %1_note_au AFTER UPDATE OF %3 ON main.%2 WHEN old.id <= %4 BEGIN\n  %5\n"
                       "  INSERT OR IGNORE INTO %1_changed(id) VALUES (new.id);\nEND")
            .arg(fts, table, list, stored, noteGone),
    };
}

// Takes the same lastStoredId as changeNoteSqls(); a lower one would insert stored rows again as
// added, and a higher one would miss new rows.
QStringList FtsIndex::changeApplySqls(qint64 lastStoredId) const
{
    const QString fts = QLatin1String(name);
    const QString list = QLatin1String(columns);
    // CROSS JOIN makes SQLite walk the noted ids in the outer loop and look each up in the content
    // table, rather than scan the large table.
    const QString table = QLatin1String(contentTable);
    // The changed stored rows, then the added ones: one run of rising row ids. A changed row removed
    // later by the same write is no longer in the table, and skipped.
    const QString changed = QStringLiteral("SELECT t.id, %1 FROM temp.%2_changed c CROSS JOIN main.%3 t ON t.id = c.id")
                                .arg(columnsOf(columns, QStringLiteral("t.")), fts, table);
    const QString added = QStringLiteral("SELECT id, %1 FROM main.%2 WHERE id > %3").arg(list, table, QString::number(lastStoredId));
    // Old entries go first, so a changed row is removed under its old text before its new text is
    // added. A stored row that was updated and then deleted has one delete and no insert.
    return {
        QStringLiteral("INSERT INTO %1(%1, rowid, %2) SELECT 'delete', id, %2 FROM temp.%1_gone ORDER BY id").arg(fts, list),
        QStringLiteral("INSERT INTO %1(rowid, %2) %3 ORDER BY c.id").arg(fts, list, changed),
        QStringLiteral("INSERT INTO %1(rowid, %2) %3 ORDER BY id").arg(fts, list, added),
        QStringLiteral("DROP TRIGGER temp.%1_note_ad").arg(fts),
        QStringLiteral("DROP TRIGGER temp.%1_note_au").arg(fts),
        QStringLiteral("DROP TABLE temp.%1_gone").arg(fts),
        QStringLiteral("DROP TABLE temp.%1_changed").arg(fts),
    };
}

QStringList FtsIndex::triggerNames() const
{
    // triggerSqls() picks these names by position, so the order here must match its statements.
    const QString fts = QLatin1String(name);
    return {fts + QLatin1String("_ai"), fts + QLatin1String("_ad"), fts + QLatin1String("_au")};
}

QStringList FtsIndex::triggerSqls() const
{
    const QString fts = QLatin1String(name);
    const QString table = QLatin1String(contentTable);
    const QString list = QLatin1String(columns);
    const QString insertRow =
        QStringLiteral("INSERT INTO %1(rowid, %2) VALUES (new.id, %3);").arg(fts, list, columnsOf(columns, QStringLiteral("new.")));
    // FTS5 works out which entries to remove from the values given here. They come from old.
    // because the content row has already changed when an AFTER trigger runs.
    const QString deleteRow =
        QStringLiteral("INSERT INTO %1(%1, rowid, %2) VALUES ('delete', old.id, %3);").arg(fts, list, columnsOf(columns, QStringLiteral("old.")));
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

// Returns null for a table without a full-text index. Otherwise the pointer refers to the constant
// array and stays valid while the program runs.
const FtsIndex *forContentTable(const QString &table)
{
    for (const FtsIndex &index : kIndexes) {
        if (table == QLatin1String(index.contentTable))
            return &index;
    }
    return nullptr;
}

// The list runs from channels_fts_ai to series_fts_au, grouped by index.
QStringList allTriggerNames()
{
    QStringList names;
    for (const FtsIndex &index : kIndexes)
        names << index.triggerNames();
    return names;
}

} // namespace FtsSchema
