/*
 * Carries out the schema changes that upgrade steps are made of, and decides how far a failure
 * reaches. Each guard runs its body through atomically(), which wraps it in a savepoint, and the
 * guards differ only in which errors they swallow after the rollback. Because savepoints nest, a
 * guarded step can contain guarded operations, and one that fails undoes just its own work. The
 * table and index operations look at the file's actual columns first, so that they fit files in
 * different states.
 */
#include "core/database/schema/migration_context.h"

#include "core/database/connection/database_errors.h"
#include "core/database/schema/fts_schema.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/perf_trace.h"

#include <QDebug>
#include <QRegularExpression>

namespace {
const QString kLogName = QStringLiteral("DB");

// AppException carries its message as a QString, which is taken as it is; any other exception
// offers only what(), read here as UTF-8.
QString errorText(const std::exception &error)
{
    if (const auto *app = dynamic_cast<const AppException *>(&error))
        return app->message();
    return QString::fromUtf8(error.what());
}

// Gives the SELECT expression that brings an old value into the form the column's type now has.
// Text dates become Unix seconds, read as UTC: '2024-01-01 00:00:00' turns into 1704067200, while
// values that are already numbers pass unchanged. Booleans become 0 or 1, so 5 is stored as 1, and
// NULL stays NULL.
QString copyExpression(const ColumnDescription &column)
{
    const QString name = quoteIdentifier(column.name());
    QString expression = name;
    if (column.type == SqlType::dateTime)
        expression =
            QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN CAST(strftime('%s', %1) AS INTEGER) ELSE %1 END")
                .arg(name);
    else if (column.type == SqlType::boolean)
        expression = QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %1 = 0 THEN 0 ELSE 1 END").arg(name);
    // Old rows may hold NULL where the new definition forbids it, and text that strftime cannot
    // read also ends as NULL. The default fills the gap, as the copy would otherwise break the NOT
    // NULL rule.
    if (!column.nullable() && column.extras.defaultSql)
        expression = QStringLiteral("COALESCE(%1, %2)").arg(expression, QLatin1String(column.extras.defaultSql));
    return expression;
}

// Reduces the key columns to bare names that can be compared with columnsOf(): profile_id, "group"
// ASC gives profile_id and group. It splits at every comma, so it suits plain columns and not
// expressions with commas.
QStringList indexColumnNames(const IndexDescription &index)
{
    QStringList names;
    for (const QString &part : QString::fromLatin1(index.columns).split(QLatin1Char(','))) {
        QString name = part.trimmed().section(QLatin1Char(' '), 0, 0);
        name.remove(QLatin1Char('"'));
        names << name;
    }
    return names;
}
} // namespace

// Strips what may differ without changing the meaning, then compares in lower case. CREATE INDEX
// IF NOT EXISTS a ON t ("group"); and create index a on t (group) both become
// createindexaont(group).
bool sameDefinition(const QString &left, const QString &right)
{
    static const QRegularExpression ignorable(QStringLiteral("\\s+|\"|;|(?i)if not exists"));
    QString a = left;
    QString b = right;
    return a.remove(ignorable).toLower() == b.remove(ignorable).toLower();
}

MigrationContext::MigrationContext(SqliteConnection &connection)
    : db(connection)
{
}

void MigrationContext::compact() const
{
    QElapsedTimer timer;
    timer.start();
    db.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    db.execute(QStringLiteral("VACUUM"));
    // In WAL mode VACUUM writes the new pages to the journal, so the old ones stay in the main
    // file until this second checkpoint.
    db.query(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    perf("DB_MIGRATION", QStringLiteral("compact"), QStringLiteral("%1ms").arg(timer.elapsed()));
}

void MigrationContext::log(const QString &line) const
{
    DiagnosticsLogger::developerLog(kLogName, line);
}

void MigrationContext::warn(const QString &line) const
{
    DiagnosticsLogger::developerLog(kLogName, line);
}

void MigrationContext::perf(const char *area, const QString &label, const QString &detail) const
{
    if (PerfTrace::enabled())
        qInfo().noquote() << QStringLiteral("[PERF][%1][%2] %3").arg(QLatin1String(area), label, detail);
}

// Swallows database errors only; any other exception is rolled back too but goes on to the caller.
void MigrationContext::perOperation(const QString &label, const std::function<void()> &operation) const
{
    try {
        atomically(operation);
    } catch (const SqliteException &error) {
        warn(QStringLiteral("Migration warning (%1): %2").arg(label, error.message()));
    }
}

void MigrationContext::loggedStep(const QString &messagePrefix, const std::function<void()> &body) const
{
    try {
        atomically(body);
    } catch (const std::exception &error) {
        warn(messagePrefix + errorText(error));
    }
}

void MigrationContext::fatalStep(const QString &messagePrefix, const std::function<void()> &body) const
{
    try {
        atomically(body);
    } catch (const std::exception &error) {
        DiagnosticsLogger::developerLog(kLogName, messagePrefix + errorText(error));
        // Rethrows the same exception object, so callers still see its original type.
        throw;
    }
}

// Outside a transaction the outermost savepoint opens one and its release commits it; further in,
// a release only merges the changes into the enclosing level.
void MigrationContext::atomically(const std::function<void()> &body) const
{
    // The depth gives each nested level its own name: orvik_migration_1, then orvik_migration_2
    // inside it. The guard lowers the count on every way out.
    const QString name = QStringLiteral("orvik_migration_%1").arg(++m_savepointDepth);
    struct DepthGuard {
        int &depth;
        ~DepthGuard() { --depth; }
    } guard{m_savepointDepth};
    db.execute(QLatin1String("SAVEPOINT ") + name);
    try {
        body();
    } catch (...) {
        // SQLite ends the whole transaction on a few errors (a full disk, for one); nothing is left to undo.
        if (!db.inTransaction())
            throw;
        db.execute(QLatin1String("ROLLBACK TO ") + name);
        // ROLLBACK TO undoes the changes but leaves the savepoint open, so it has to be released
        // as well.
        db.execute(QLatin1String("RELEASE ") + name);
        throw;
    }
    db.execute(QLatin1String("RELEASE ") + name);
}

// Virtual tables count as tables here, views do not.
bool MigrationContext::tableExists(const QString &table) const
{
    return !db.scalar(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"), {table})
                .isNull();
}

// Empty for a table that does not exist, which createIndex() relies on.
QStringList MigrationContext::columnsOf(const QString &table) const
{
    QStringList names;
    for (const SqlRow &row : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        names << row.at(0).toText();
    return names;
}

// Also gives nullopt for the indexes SQLite makes itself for UNIQUE and PRIMARY KEY, whose stored
// SQL is NULL.
std::optional<QString> MigrationContext::storedSql(const QString &type, const QString &name) const
{
    const SqlValue sql =
        db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = ? AND name = ?"), {type, name});
    if (sql.isNull())
        return std::nullopt;
    return sql.toText();
}

void MigrationContext::createTable(const TableDescription &table, int version) const
{
    db.execute(table.createSql(version));
}

void MigrationContext::dropTable(const QString &table) const
{
    db.execute(QLatin1String("DROP TABLE IF EXISTS ") + quoteIdentifier(table) + QLatin1Char(';'));
}

// The column must be one that the description declares, as the result of the lookup is used at
// once.
void MigrationContext::addColumnIfMissing(const TableDescription &table, const char *column) const
{
    const ColumnDescription *description = table.column(column);
    addColumnIfMissing(table.name(), description->name(), description->definition());
}

void MigrationContext::addColumnIfMissing(const QString &table, const QString &column, const QString &definition) const
{
    // SQLite has no IF NOT EXISTS for ADD COLUMN and fails on a column that is already there.
    if (columnsOf(table).contains(column))
        return;
    db.execute(QLatin1String("ALTER TABLE ") + quoteIdentifier(table) + QLatin1String(" ADD COLUMN ") + definition +
               QLatin1Char(';'));
}

void MigrationContext::addColumns(const TableDescription &table,
                                  std::initializer_list<std::pair<const char *, const char *>> columns) const
{
    for (const auto &entry : columns)
        perOperation(QLatin1String(entry.second), [&] { addColumnIfMissing(table, entry.first); });
}

// Builds the new table under a temporary name, copies the rows and then swaps it in, all in one
// savepoint, so a failure leaves the old table untouched.
void MigrationContext::rebuildTable(const TableRebuild &rebuild) const
{
    const TableDescription &table = *rebuild.table;
    const QString name = table.name();
    const QString temporary = QLatin1String("orvik_rebuild_") + name;
    atomically([&] {
        const QStringList existing = columnsOf(name);
        dropTable(temporary);
        db.execute(table.createSql(rebuild.version, temporary));
        QStringList targets;
        QStringList sources;
        for (const ColumnDescription &column : table.columns) {
            // A column introduced in version 12 has no place in a rebuild to version 11.
            if (column.extras.since > rebuild.version)
                continue;
            const QString override = rebuild.expressions.value(column.name());
            // With neither an old column nor an expression the column is left out of the INSERT,
            // and so takes its default.
            if (override.isEmpty() && !existing.contains(column.name()))
                continue;
            targets << quoteIdentifier(column.name());
            sources << (override.isEmpty() ? copyExpression(column) : override);
        }
        // OR IGNORE also skips rows that break a NOT NULL or CHECK rule, not only those with a
        // clashing key.
        QString copy = QLatin1String(rebuild.dropClashingRows ? "INSERT OR IGNORE INTO " : "INSERT INTO ") +
                       quoteIdentifier(temporary) + QLatin1String(" (") + targets.join(QStringLiteral(", ")) +
                       QLatin1String(") SELECT ") + sources.join(QStringLiteral(", ")) + QLatin1String(" FROM ") +
                       quoteIdentifier(name);
        if (!rebuild.filter.isEmpty())
            copy += QLatin1String(" WHERE ") + rebuild.filter;
        db.execute(copy);
        // Row ids of AUTOINCREMENT tables are never reused, also across the rebuild.
        const SqlValue sequence =
            tableExists(QStringLiteral("sqlite_sequence"))
                ? db.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = ?"), {name})
                : SqlValue();
        // The table's indexes and triggers go with it and are not made again here.
        dropTable(name);
        db.execute(QLatin1String("ALTER TABLE ") + quoteIdentifier(temporary) + QLatin1String(" RENAME TO ") +
                   quoteIdentifier(name));
        // The copy sets the counter to the highest id carried over. If the old counter was 90 and
        // the highest surviving id is 70, MAX gives 90 and the next row gets 91. When no counter
        // row exists to update, one is inserted.
        if (!sequence.isNull() &&
            db.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = MAX(seq, ?) WHERE name = ?"),
                       {sequence, name}) == 0)
            db.execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (?, ?)"), {name, sequence});
    });
}

// All columns are checked before anything is written, so a postponed index leaves the rows as they
// were.
void MigrationContext::createIndex(const IndexDescription &index) const
{
    const QString table = QLatin1String(index.table);
    const QStringList existing = columnsOf(table);
    for (const QString &column : indexColumnNames(index)) {
        if (!existing.contains(column)) {
            warn(QStringLiteral("[DB] Index %1 postponed: %2.%3 is missing")
                     .arg(QLatin1String(index.name), table, column));
            return;
        }
    }
    // Of downloads 3 and 8 with the same key this keeps 8; of profiles 2 and 5 with one
    // backend_id, 5 loses the link. No savepoint is opened here, so the caller's guard decides
    // whether this and the creation stand or fall together.
    if (index.settleDuplicatesSql)
        db.execute(QLatin1String(index.settleDuplicatesSql));
    db.execute(index.createSql());
}

void MigrationContext::createIndexes(const std::vector<const IndexDescription *> &indexes) const
{
    for (const IndexDescription *index : indexes)
        createIndex(*index);
}

void MigrationContext::installCatalogV2MirrorIndexes() const
{
    createIndexes(IndexCatalog::group(IndexGroup::catalogMirror));
}

void MigrationContext::installPerformanceIndexes(const QString &label) const
{
    QElapsedTimer timer;
    timer.start();
    createIndexes(IndexCatalog::group(IndexGroup::performance));
    perf("DB_INDEXES", label, QStringLiteral("%1ms").arg(timer.elapsed()));
}

void MigrationContext::installForeignKeyIndexes() const
{
    createIndexes(IndexCatalog::group(IndexGroup::foreignKey));
}

void MigrationContext::installReplayIndexes() const
{
    createIndexes(IndexCatalog::group(IndexGroup::replay));
}

void MigrationContext::installFtsSchema() const
{
    for (const FtsIndex &index : FtsSchema::indexes())
        db.execute(index.createSql());
    createFtsTriggers();
    // The rebuild comes last because triggers see only later changes, not the rows already in the
    // tables.
    for (const FtsIndex &index : FtsSchema::indexes()) {
        for (const QString &sql : index.rebuildSqls())
            db.execute(sql);
    }
}

void MigrationContext::createFtsTriggers() const
{
    for (const FtsIndex &index : FtsSchema::indexes()) {
        for (const QString &sql : index.triggerSqls())
            db.execute(sql);
    }
}

// Statistics only guide the choice of query plans, so a database error is logged and the upgrade
// goes on. No list means the whole database, while an empty list analyzes nothing.
void MigrationContext::analyzeForPlanner(const QString &label, const std::optional<QStringList> &tables) const
{
    QElapsedTimer timer;
    timer.start();
    try {
        if (tables) {
            for (const QString &table : *tables)
                db.execute(QLatin1String("ANALYZE ") + quoteIdentifier(table));
        } else {
            db.execute(QStringLiteral("ANALYZE"));
        }
    } catch (const SqliteException &error) {
        warn(QStringLiteral("ANALYZE warning (%1): %2").arg(label, error.message()));
    }
    perf("DB_ANALYZE", label, QStringLiteral("%1ms").arg(timer.elapsed()));
}
