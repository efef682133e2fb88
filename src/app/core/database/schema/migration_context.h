#pragma once

// What schema creation, the upgrade steps and the schema alignment share: the connection, the log,
// the guards that decide whether a failure stops the upgrade, and the migrator's operations.
#include "core/database/connection/sqlite_connection.h"
#include "core/database/schema/index_catalog.h"
#include "core/database/tables/table_description.h"

#include <QElapsedTimer>
#include <QHash>

#include <functional>
#include <optional>

// Rewrites a table into its definition at `version`, copying the rows over.
struct TableRebuild {
    const TableDescription *table = nullptr;
    int version = SqlDefaults::kLatestVersion;
    // Condition on the old rows that are carried over; empty carries all.
    QString filter = {};
    // Expressions over the old table that replace the plain copy of a column.
    QHash<QString, QString> expressions = {};
    // Rows that clash with a unique key of the new definition are dropped instead of failing the copy.
    bool dropClashingRows = false;
};

class PlaylistCredentialCipher;

class MigrationContext {
public:
    explicit MigrationContext(SqliteConnection &connection);

    SqliteConnection &db;
    // Reads the sources' passwords once its key is held; none in tests of the schema alone.
    const PlaylistCredentialCipher *cipher = nullptr;
    // A step rewrote rows that held secrets: once the upgrade ends, the file is written anew and its
    // journal emptied, so that no copy of the old rows stays in either.
    mutable bool compactAfterUpgrade = false;

    void log(const QString &line) const;
    void warn(const QString &line) const;
    // A console timing line, printed only when this run is performance-traced.
    void perf(const char *area, const QString &label, const QString &detail) const;

    // Guards. A per-operation failure is logged with its label and the step goes on; a logged step
    // failure skips the rest of the step; a fatal one is logged and then fails the open.
    void perOperation(const QString &label, const std::function<void()> &operation) const;
    void loggedStep(const QString &messagePrefix, const std::function<void()> &body) const;
    void fatalStep(const QString &messagePrefix, const std::function<void()> &body) const;
    // Runs `body` so that it takes effect whole or not at all.
    void atomically(const std::function<void()> &body) const;

    bool tableExists(const QString &table) const;
    QStringList columnsOf(const QString &table) const;
    std::optional<QString> storedSql(const QString &type, const QString &name) const;

    void createTable(const TableDescription &table, int version) const;
    void dropTable(const QString &table) const;
    // Adds the column in its current definition unless the table has it already.
    void addColumnIfMissing(const TableDescription &table, const char *column) const;
    // The same with a definition of the upgrade step's own.
    void addColumnIfMissing(const QString &table, const QString &column, const QString &definition) const;
    // Adds each (column, label) pair when missing, each under its own per-operation guard.
    void addColumns(const TableDescription &table, std::initializer_list<std::pair<const char *, const char *>> columns) const;
    void rebuildTable(const TableRebuild &rebuild) const;

    // Creates an index when its table and columns exist; otherwise warns and leaves it to the alignment.
    void createIndex(const IndexDescription &index) const;
    void createIndexes(const std::vector<const IndexDescription *> &indexes) const;
    void installCatalogV2MirrorIndexes() const;
    void installPerformanceIndexes(const QString &label) const;
    void installForeignKeyIndexes() const;
    void installReplayIndexes() const;
    void installFtsSchema() const;
    void createFtsTriggers() const;
    // Empties the journal into the file, writes the file anew and empties the journal again; outside
    // any transaction.
    void compact() const;
    void analyzeForPlanner(const QString &label, const std::optional<QStringList> &tables = std::nullopt) const;

private:
    mutable int m_savepointDepth = 0;
};

// Whether two stored CREATE statements define the same thing, whatever their quoting and layout.
bool sameDefinition(const QString &left, const QString &right);
