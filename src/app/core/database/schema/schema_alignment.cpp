/*
 * Compares the definitions stored in the file with those of the catalogs and does work only where
 * the two differ. A snapshot of the schema, keyed by object name, drives each pass: abandoned
 * copies go first, then tables are put right, and after a second snapshot come indexes and
 * full-text indexes. The passes run in this order because rewriting a table takes its indexes and
 * triggers with it. Each table, index or full-text index is its own unit of work under `guarded`,
 * so a failure in one does not stop the next.
 */
#include "core/database/schema/schema_alignment.h"

#include "core/database/connection/database_errors.h"
#include "core/database/schema/fts_schema.h"
#include "core/database/schema/migration_context.h"
#include "core/database/schema/schema_catalog.h"

#include <QHash>

namespace SchemaAlignment {

namespace {
struct StoredObject {
    QString type;
    QString sql;
};

// Tables, indexes and triggers share one hash by name, and a later row of the same name replaces
// an earlier one. Callers that care about the kind of object check `type` themselves.
QHash<QString, StoredObject> readSchema(const MigrationContext &context)
{
    QHash<QString, StoredObject> objects;
    for (const SqlRow &row : context.db.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master")))
        objects.insert(row.at(1).toText(), {row.at(0).toText(), row.at(2).toText()});
    return objects;
}

// An AppException ends only this piece of work: it turns into a warning and the caller's loop goes
// on to the next object. Other exception types still pass through to the caller.
void guarded(const MigrationContext &context, const QString &what, const std::function<void()> &work)
{
    try {
        context.atomically(work);
    } catch (const AppException &error) {
        context.warn(QStringLiteral("[DB] Schema alignment of %1 failed: %2").arg(what, error.message()));
    }
}

// Copies that an interrupted table rebuild of an earlier version left beside the table it was rebuilding.
void dropAbandonedCopies(const MigrationContext &context, const QHash<QString, StoredObject> &schema)
{
    for (const char *copy :
         {"favorites_temp", "favorites_new", "playback_progress_temp", "playback_progress_new", "playlists_new"}) {
        const QString name = QLatin1String(copy);
        // The name without its last part is the table being rebuilt: `playback_progress_temp`
        // gives `playback_progress`. The copy goes only while that table exists, since otherwise
        // the copy may be the only holder of the rows.
        if (schema.contains(name) && schema.contains(name.section(QLatin1Char('_'), 0, -2)))
            guarded(context, name, [&] { context.dropTable(name); });
    }
}

void alignTables(const MigrationContext &context, const QHash<QString, StoredObject> &schema)
{
    for (const TableDescription *table : SchemaCatalog::tables()) {
        const auto stored = schema.constFind(table->name());
        if (stored != schema.cend() && sameDefinition(stored->sql, table->createSql()))
            continue;
        guarded(context, table->name(), [&] {
            // The snapshot decides between the two cases: a name absent from it is created empty,
            // a name present with another definition is rebuilt.
            if (stored == schema.cend()) {
                context.createTable(*table, SchemaCatalog::kVersion);
            } else {
                context.rebuildTable({.table = table});
                context.log(QStringLiteral("[DB] Table %1 rewritten to the current schema").arg(table->name()));
            }
        });
    }
}

void alignIndexes(const MigrationContext &context, const QHash<QString, StoredObject> &schema)
{
    for (const IndexDescription *index : IndexCatalog::current()) {
        const auto stored = schema.constFind(QLatin1String(index->name));
        // Only an entry of type index counts as a match, and only such an entry is dropped below
        // before the index is created.
        if (stored != schema.cend() && stored->type == QLatin1String("index") &&
            sameDefinition(stored->sql, index->createSql()))
            continue;
        guarded(context, QLatin1String(index->name), [&] {
            if (stored != schema.cend() && stored->type == QLatin1String("index"))
                context.db.execute(index->dropSql());
            context.createIndex(*index);
        });
    }
}

// Rewriting a content table drops its triggers; they come back here with a rebuilt index. An index made
// with other columns or another tokenizer is made again: its content table keeps every row.
void alignFullText(const MigrationContext &context, const QHash<QString, StoredObject> &schema)
{
    for (const FtsIndex &fts : FtsSchema::indexes()) {
        const auto table = schema.constFind(QLatin1String(fts.name));
        // A missing table is neither outdated nor current, so it is created without a DROP TABLE,
        // which would fail on it.
        const bool outdated = table != schema.cend() && !sameDefinition(table->sql, fts.createSql());
        bool current = table != schema.cend() && !outdated;
        const QStringList names = fts.triggerNames();
        const QStringList sqls = fts.triggerSqls();
        // Names and statements pair up by position. The loop ends at the first trigger that is
        // missing or differs; then `current` is false while `outdated` may be false too, and the
        // table itself stays.
        for (qsizetype i = 0; i < names.size() && current; ++i) {
            const auto stored = schema.constFind(names[i]);
            current = stored != schema.cend() && sameDefinition(stored->sql, sqls[i]);
        }
        if (current)
            continue;
        guarded(context, QLatin1String(fts.name), [&] {
            for (const QString &name : names)
                context.db.execute(QLatin1String("DROP TRIGGER IF EXISTS ") + name);
            if (outdated)
                context.db.execute(QLatin1String("DROP TABLE ") + QLatin1String(fts.name));
            // Also reached when the table exists and only a trigger differed, so this statement
            // has to accept an existing table.
            context.db.execute(fts.createSql());
            for (const QString &sql : sqls)
                context.db.execute(sql);
            // The index may have missed writes while its triggers were away.
            for (const QString &sql : fts.rebuildSqls())
                context.db.execute(sql);
        });
    }
}
} // namespace

void align(const MigrationContext &context)
{
    const QHash<QString, StoredObject> stored = readSchema(context);
    dropAbandonedCopies(context, stored);
    alignTables(context, stored);
    // Read again because the first snapshot may still show indexes and triggers that went with a
    // rewritten table; they would pass for current and stay missing.
    const QHash<QString, StoredObject> schema = readSchema(context);
    alignIndexes(context, schema);
    alignFullText(context, schema);
}

} // namespace SchemaAlignment
