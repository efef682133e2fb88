#pragma once

// Bulk loads. Keeping a table's secondary indexes and full-text index up to date row by row costs far
// more than writing the rows: a load that writes a large share of a table sets them aside while it
// writes and builds them once at the end, which ends with the same indexes and the same full-text
// content. Loads of one table that overlap share one set-aside: the first drops, the last rebuilds.
// A load cut short (a crash, a kill) leaves its tables without those indexes and triggers; the schema
// alignment of the next open recreates both and rebuilds the full-text content from the table.
#include <QCoro/QCoroTask>

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

class AppDatabase;
struct IndexDescription;

class BulkLoads {
public:
    explicit BulkLoads(AppDatabase &db);

    // Whether writing `writes` rows (inserted, updated or deleted) into a table that holds `storedRows`
    // is cheaper with its indexes set aside.
    static bool worthDeferring(qint64 writes, qint64 storedRows);
    // Whether that holds of the read-only indexes alone, without the full-text upkeep: these cost far
    // less row by row, so they are set aside only when the write makes a large share of the table.
    static bool worthDeferringIndexes(qint64 writes, qint64 storedRows);
    // Whether a full-text index set aside for such a write is cheaper rebuilt whole than given the
    // write's changes alone.
    static bool worthRebuildingFullText(qint64 writes, qint64 storedRows);
    // The indexes a load sets aside: those that only serve reads. Unique indexes (they guard the rows),
    // partial ones (they hold only the few rows that fill their columns) and the one-column indexes of
    // foreign keys (deletes cascade through them) stay.
    static std::vector<const IndexDescription *> deferredIndexes(const QString &table);

    // Runs `load` with the indexes of `tables` set aside and rebuilds them afterwards, also when the
    // load fails; a failed rebuild is left to the next open and never hides the load's own outcome.
    QCoro::Task<> run(QStringList tables, std::function<QCoro::Task<>()> load);
    // Runs `load`, as a bulk load of `tables` when its `writes` are worth it against the rows that the
    // first of them holds.
    QCoro::Task<> runIfWorthIt(QStringList tables, qint64 writes, std::function<QCoro::Task<>()> load);
    bool isDeferred(const QString &table) const { return m_tables.value(table).loads > 0; }

private:
    struct TableState {
        int loads = 0;
        // Whether the load found the full-text triggers in place, and so brings them back.
        bool restoresFullText = false;
    };

    QCoro::Task<> begin(QStringList tables);
    QCoro::Task<> end(QStringList tables);

    AppDatabase &m_db;
    QHash<QString, TableState> m_tables;
};
