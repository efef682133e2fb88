#include "core/database/bulk_load.h"

#include "core/database/app_database.h"
#include "core/database/schema/fts_schema.h"
#include "core/database/schema/index_catalog.h"
#include "core/database/schema/schema_catalog.h"
#include "core/services/diagnostics_service.h"

namespace {

const QString kCategory = QStringLiteral("DATABASE");

// Measured with bench/database (Release, channel rows in no name order, 16 MB page cache): building
// the set-aside indexes and the full-text index costs about 10 µs per row the table then holds, while
// keeping them up to date costs 0.2 ms per written row in a table of 50,000 rows and 1.5 to 3 ms in
// one of 400,000 (the indexes outgrow the cache). 2,000 rows written into 100,000 or 200,000 went
// faster row by row (0.6 s against 1.0 s, 1.2 s against 2.0 s), into 50,000 or 400,000 about as fast
// either way; the bulk load won for 10,000 into 100,000 (2.3 s against 1.1 s), 25,000 into 400,000
// (76 s against 4.3 s) and 100,000 into an empty table (10.9 s against 1.5 s). Hence: from 3,000
// written rows, or from a twentieth of what the table holds afterwards.
constexpr qint64 kDeferredRows = 3000;
constexpr double kDeferredShare = 0.05;
// Without the full-text upkeep (bench/import, a refresh of 100,000 entries writing a fifth of its
// tables), the indexes cost about 22 µs per written row kept up to date and 10 µs per row of the table
// rebuilt: setting them aside pays from about two fifths of the table.
constexpr double kDeferredIndexShare = 0.4;

// A full-text index given only a write's changes (bench/import, a refresh writing about a third of its
// tables) took 180 ms of processor time where the rebuild took 430 ms, the notes adding about a tenth to
// the rows. The rebuild costs per row of the table, the changes about twice as much per written row:
// the rebuild wins from about half the table.
constexpr double kRebuiltFullTextShare = 0.5;

bool isForeignKeyLookup(const IndexDescription &index)
{
    const TableDescription *table = SchemaCatalog::table(QLatin1String(index.table));
    const QString columns = QLatin1String(index.columns);
    if (!table || columns.contains(QLatin1Char(',')))
        return false;
    const ColumnDescription *column = table->column(columns.trimmed().toLatin1().constData());
    return column && column->extras.references;
}

bool hasAllTriggers(DbSession &s, const FtsIndex &fts)
{
    for (const QString &name : fts.triggerNames()) {
        if (!s.queryOne(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?"), {name}))
            return false;
    }
    return true;
}

} // namespace

BulkLoads::BulkLoads(AppDatabase &db)
    : m_db(db)
{
}

bool BulkLoads::worthDeferring(qint64 writes, qint64 storedRows)
{
    return writes >= kDeferredRows || (writes > 0 && double(writes) >= kDeferredShare * double(storedRows + writes));
}

bool BulkLoads::worthDeferringIndexes(qint64 writes, qint64 storedRows)
{
    return writes > 0 && double(writes) >= kDeferredIndexShare * double(storedRows + writes);
}

bool BulkLoads::worthRebuildingFullText(qint64 writes, qint64 storedRows)
{
    return double(writes) >= kRebuiltFullTextShare * double(storedRows + writes);
}

std::vector<const IndexDescription *> BulkLoads::deferredIndexes(const QString &table)
{
    std::vector<const IndexDescription *> deferred;
    for (const IndexDescription *index : IndexCatalog::current()) {
        if (QLatin1String(index->table) == table && !index->unique && !index->where && !isForeignKeyLookup(*index))
            deferred.push_back(index);
    }
    return deferred;
}

QCoro::Task<> BulkLoads::run(QStringList tables, std::function<QCoro::Task<>()> load)
{
    co_await begin(tables);
    std::exception_ptr failure;
    try {
        co_await load();
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await end(tables);
    } catch (...) {
        diagnostics().warning(kCategory, QStringLiteral("[DB] Rebuilding the indexes after a bulk load failed; the next open rebuilds them"),
                              std::nullopt, ErrorDescription(std::current_exception()));
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> BulkLoads::runIfWorthIt(QStringList tables, qint64 writes, std::function<QCoro::Task<>()> load)
{
    if (writes <= 0 || tables.isEmpty()) {
        co_await load();
        co_return;
    }
    auto rowCount = [table = tables.front()](DbSession &s) { return s.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).integer(); };
    const qint64 storedRows = co_await m_db.read(std::move(rowCount));
    if (worthDeferring(writes, storedRows))
        co_await run(std::move(tables), std::move(load));
    else
        co_await load();
}

QCoro::Task<> BulkLoads::begin(QStringList tables)
{
    QStringList first;
    for (const QString &table : tables) {
        if (m_tables[table].loads++ == 0)
            first << table;
    }
    if (first.isEmpty())
        co_return;
    auto job = [first](DbSession &s) {
        QHash<QString, bool> restoresFullText;
        for (const QString &table : first) {
            if (const FtsIndex *fts = FtsSchema::forContentTable(table)) {
                restoresFullText.insert(table, hasAllTriggers(s, *fts));
                for (const QString &name : fts->triggerNames())
                    s.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + name);
            }
            for (const IndexDescription *index : deferredIndexes(table))
                s.execute(index->dropSql());
        }
        return restoresFullText;
    };
    try {
        const QHash<QString, bool> restoresFullText = co_await m_db.write(std::move(job));
        for (auto it = restoresFullText.cbegin(); it != restoresFullText.cend(); ++it)
            m_tables[it.key()].restoresFullText = it.value();
    } catch (...) {
        for (const QString &table : tables)
            --m_tables[table].loads;
        throw;
    }
    diagnostics().info(kCategory, QStringLiteral("[DB] Bulk load of %1: indexes set aside").arg(first.join(QStringLiteral(", "))));
}

QCoro::Task<> BulkLoads::end(QStringList tables)
{
    QStringList last;
    QStringList fullText;
    for (const QString &table : tables) {
        TableState &state = m_tables[table];
        if (--state.loads > 0)
            continue;
        last << table;
        if (state.restoresFullText)
            fullText << table;
        m_tables.remove(table);
    }
    if (last.isEmpty())
        co_return;
    auto indexes = [last](DbSession &s) {
        for (const QString &table : last) {
            for (const IndexDescription *index : deferredIndexes(table))
                s.execute(index->createSql());
        }
    };
    co_await m_db.write(std::move(indexes));
    for (const QString &table : fullText) {
        if (const FtsIndex *fts = FtsSchema::forContentTable(table))
            co_await m_db.rebuildFtsIndexAndRestoreTriggers(*fts);
    }
    diagnostics().info(kCategory, QStringLiteral("[DB] Bulk load of %1: indexes rebuilt").arg(last.join(QStringLiteral(", "))));
}
