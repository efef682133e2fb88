#pragma once

// The one SQLite connection of the process, used from the database thread only: prepared-statement
// cache, parameter binding, result rows, transactions and the record of which tables changed.
#include "core/database/connection/sql_row.h"

#include <QHash>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// Tables written since the record was last taken; `deleted` also names the tables rows left.
struct TableChanges {
    QSet<QString> tables;
    QSet<QString> deleted;

    bool isEmpty() const { return tables.isEmpty(); }
};

class SqliteConnection {
public:
    // Opens (and creates) the file; throws SqliteException when SQLite cannot.
    explicit SqliteConnection(const QString &path);
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    // Runs one statement and gives the number of rows it changed.
    qint64 execute(const QString &sql, const SqlParams &params = {});
    SqlRows query(const QString &sql, const SqlParams &params = {});
    // Hands each result row to `onRow` as it is read, so that a large result is never held whole.
    void queryEach(const QString &sql, const SqlParams &params, const std::function<void(SqlRow)> &onRow);
    std::optional<SqlRow> queryOne(const QString &sql, const SqlParams &params = {});
    // The first column of the first row, or NULL when there is no row.
    SqlValue scalar(const QString &sql, const SqlParams &params = {});
    qint64 lastInsertRowId() const;

    bool inTransaction() const;
    // `Checkpoint::later`, for a transaction of many pages: its commit syncs the journal, so it is
    // durable at once (also against a power cut), and the copy of the journal into the file, which
    // the commit would otherwise do before it returns, waits for `checkpointIfDue`, or for the commit
    // of a transaction begun after kLongestCheckpointDelay.
    enum class Checkpoint { atCommit, later };
    // Writes that keep coming leave the database no quiet moment: the journal grows no longer than this.
    static constexpr std::chrono::milliseconds kLongestCheckpointDelay{2000};
    void begin(Checkpoint checkpoint = Checkpoint::atCommit);
    void commit();
    // Rolls back; throws FailedRollbackException carrying `cause` when SQLite refuses.
    void rollback(std::exception_ptr cause);
    // Copies what a `Checkpoint::later` commit left in the journal into the file, as far as no reader
    // holds it back; does nothing when no such commit came since.
    void checkpointIfDue();

    TableChanges takeChanges();
    void discardChanges();

    sqlite3 *handle() const { return m_db; }

private:
    struct CachedStatement {
        sqlite3_stmt *statement = nullptr;
        // Tables the statement writes, as SQLite's authorizer reported them while it compiled.
        std::vector<QString> writeTargets;
        std::vector<bool> deletes;
        std::shared_ptr<const QStringList> labels;
    };

    CachedStatement &prepare(const QString &sql);
    void bind(const CachedStatement &cached, const QString &sql, const SqlParams &params);
    // Steps the statement to its end, handing each row to `onRow` when given.
    template <typename OnRow> void run(CachedStatement &cached, const QString &sql, OnRow &&onRow);
    void recordStatementChanges(const CachedStatement &cached);
    [[noreturn]] void fail(const QString &sql) const;
    // Back to the sync level and checkpoints of an ordinary commit.
    void endDeferredCheckpoint();

    static int authorize(void *self, int action, const char *first, const char *second, const char *database,
                         const char *trigger);
    static void onRowChanged(void *self, int operation, const char *database, const char *table, long long rowId);

    sqlite3 *m_db = nullptr;
    QHash<QString, CachedStatement> m_statements;
    CachedStatement *m_compiling = nullptr;
    std::vector<std::string> m_hookTables;
    std::vector<std::string> m_hookDeletes;
    TableChanges m_changes;
    // The sync level the connection had before a `Checkpoint::later` transaction raised it.
    std::optional<qint64> m_usualSynchronous;
    // Since the first `Checkpoint::later` commit the file has not taken in yet.
    std::optional<std::chrono::steady_clock::time_point> m_checkpointDueSince;
};
