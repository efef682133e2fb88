/*
 * Runs SQL text on one SQLite handle: execute() and the query functions look the text up in a
 * cache of compiled statements, bind the parameters and step to the end in run(), which resets the
 * statement for its next use. Changed tables are gathered from two sources, the write targets
 * noted while a statement compiles and the rows SQLite's update hook reports, until takeChanges()
 * merges them. begin() may raise the sync level and put off checkpoints; commit() and rollback()
 * restore the level, and checkpointIfDue() does the postponed copy. SQLite's failures surface as
 * exceptions.
 */
#include "core/database/connection/sqlite_connection.h"

#include "core/database/connection/database_errors.h"
#include "core/database/connection/row_fingerprint.h"
#include "core/database/connection/search_word_tokenizer.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

namespace {
// Enough for every statement shape the program issues; beyond it the cache starts over.
constexpr int kStatementCacheLimit = 200;
// SQLite's own default: a commit that leaves this many pages in the journal copies them into the file.
constexpr int kAutoCheckpointPages = 1000;
// PRAGMA synchronous=FULL: a commit in the journal is synced before it returns.
constexpr qint64 kSynchronousFull = 2;

void addUnique(std::vector<std::string> &names, const char *name)
{
    if (!names.empty() && names.back() == name)
        return;
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.emplace_back(name);
}
} // namespace

SqliteConnection::SqliteConnection(const QString &path)
{
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite mostly gives a handle even when opening fails; the message is read from it first,
        // and it is closed here because no destructor runs after a throwing constructor.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        sqlite3_close(m_db);
        m_db = nullptr;
        throw SqliteException(QStringLiteral("Cannot open %1: %2").arg(path, message), rc);
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_set_authorizer(m_db, &SqliteConnection::authorize, this);
    sqlite3_update_hook(m_db, &SqliteConnection::onRowChanged, this);
    SearchWordTokenizer::install(m_db);
    RowFingerprint::install(m_db);
}

SqliteConnection::~SqliteConnection()
{
    for (const CachedStatement &cached : std::as_const(m_statements))
        sqlite3_finalize(cached.statement);
    sqlite3_close_v2(m_db);
}

void SqliteConnection::fail(const QString &sql) const
{
    throw SqliteException(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db), sql);
}

// SQLite calls this while prepare() compiles a statement, also for the tables its triggers write.
// A table is kept once, with its delete flag set if any action deletes: an insert and then a
// delete on one table leave one name and true. When m_compiling is null, as when SQLite recompiles
// a statement during a step, nothing is noted. The result is SQLITE_OK on both paths, so no action
// is refused.
int SqliteConnection::authorize(void *self, int action, const char *first, const char *, const char *, const char *)
{
    auto *connection = static_cast<SqliteConnection *>(self);
    CachedStatement *compiling = connection->m_compiling;
    if (!compiling || !first || (action != SQLITE_INSERT && action != SQLITE_UPDATE && action != SQLITE_DELETE))
        return SQLITE_OK;
    const QString table = QString::fromUtf8(first);
    const auto found = std::find(compiling->writeTargets.begin(), compiling->writeTargets.end(), table);
    if (found == compiling->writeTargets.end()) {
        compiling->writeTargets.push_back(table);
        compiling->deletes.push_back(action == SQLITE_DELETE);
    } else if (action == SQLITE_DELETE) {
        compiling->deletes[size_t(found - compiling->writeTargets.begin())] = true;
    }
    return SQLITE_OK;
}

// SQLite does not call the hook for WITHOUT ROWID tables or for a DELETE that empties a table
// without visiting its rows; recordStatementChanges() covers these.
void SqliteConnection::onRowChanged(void *self, int operation, const char *, const char *table, long long)
{
    auto *connection = static_cast<SqliteConnection *>(self);
    addUnique(connection->m_hookTables, table);
    if (operation == SQLITE_DELETE)
        addUnique(connection->m_hookDeletes, table);
}

SqliteConnection::CachedStatement &SqliteConnection::prepare(const QString &sql)
{
    auto found = m_statements.find(sql);
    if (found != m_statements.end())
        return *found;
    if (m_statements.size() >= kStatementCacheLimit) {
        for (const CachedStatement &cached : std::as_const(m_statements))
            sqlite3_finalize(cached.statement);
        m_statements.clear();
    }
    CachedStatement cached;
    m_compiling = &cached;
    const QByteArray utf8 = sql.toUtf8();
    const int rc = sqlite3_prepare_v2(m_db, utf8.constData(), int(utf8.size()), &cached.statement, nullptr);
    m_compiling = nullptr;
    if (rc != SQLITE_OK)
        fail(sql);
    QStringList labels;
    const int columns = sqlite3_column_count(cached.statement);
    for (int i = 0; i < columns; ++i)
        labels << QString::fromUtf8(sqlite3_column_name(cached.statement, i));
    cached.labels = std::make_shared<const QStringList>(std::move(labels));
    return *m_statements.insert(sql, std::move(cached));
}

void SqliteConnection::bind(const CachedStatement &cached, const QString &sql, const SqlParams &params)
{
    sqlite3_stmt *statement = cached.statement;
    // run() clears the bindings after a completed use, so a parameter left out would read as NULL
    // without any error.
    if (int(params.size()) != sqlite3_bind_parameter_count(statement))
        throw SqliteException(QStringLiteral("Statement expects %1 parameters, %2 given")
                                  .arg(sqlite3_bind_parameter_count(statement))
                                  .arg(params.size()),
                              SQLITE_RANGE, sql);
    for (int i = 0; i < int(params.size()); ++i) {
        const SqlValue &value = params[size_t(i)];
        int rc = SQLITE_OK;
        if (value.isInteger()) {
            rc = sqlite3_bind_int64(statement, i + 1, value.integer());
        } else if (value.isReal()) {
            rc = sqlite3_bind_double(statement, i + 1, value.real());
        } else if (value.isText()) {
            const QByteArray utf8 = value.text().toUtf8();
            // utf8 ends with this block, so SQLITE_TRANSIENT makes SQLite take its own copy.
            rc = sqlite3_bind_text(statement, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        } else {
            rc = sqlite3_bind_null(statement, i + 1);
        }
        if (rc != SQLITE_OK)
            fail(sql);
    }
}

template <typename OnRow> void SqliteConnection::run(CachedStatement &cached, const QString &sql, OnRow &&onRow)
{
    sqlite3_stmt *statement = cached.statement;
    const int totalBefore = sqlite3_total_changes(m_db);
    while (true) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) {
            onRow(statement);
            continue;
        }
        if (rc == SQLITE_DONE)
            break;
        const int code = sqlite3_extended_errcode(m_db);
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        throw SqliteException(message, code, sql);
    }
    // SQLite refuses to bind to a statement that was stepped and not reset, and this one will come
    // out of the cache again.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // The total also counts rows changed by triggers. When it moved, each write target is
    // recorded, so a table may be listed although none of its rows changed.
    if (sqlite3_total_changes(m_db) != totalBefore)
        recordStatementChanges(cached);
}

void SqliteConnection::recordStatementChanges(const CachedStatement &cached)
{
    for (size_t i = 0; i < cached.writeTargets.size(); ++i) {
        m_changes.tables.insert(cached.writeTargets[i]);
        if (cached.deletes[i])
            m_changes.deleted.insert(cached.writeTargets[i]);
    }
}

qint64 SqliteConnection::execute(const QString &sql, const SqlParams &params)
{
    CachedStatement &cached = prepare(sql);
    bind(cached, sql, params);
    const int totalBefore = sqlite3_total_changes(m_db);
    run(cached, sql, [](sqlite3_stmt *) {});
    // sqlite3_changes() keeps the count of the last INSERT, UPDATE or DELETE: after an UPDATE of 3
    // rows, a COMMIT would report 3 again without this comparison.
    return sqlite3_total_changes(m_db) == totalBefore ? 0 : sqlite3_changes(m_db);
}

SqlRows SqliteConnection::query(const QString &sql, const SqlParams &params)
{
    SqlRows rows;
    queryEach(sql, params, [&rows](SqlRow row) { rows.push_back(std::move(row)); });
    return rows;
}

// onRow runs while the statement is still being stepped, so it must not run SQL on this
// connection: that could move or finalize the cached entry in use.
void SqliteConnection::queryEach(const QString &sql, const SqlParams &params, const std::function<void(SqlRow)> &onRow)
{
    CachedStatement &cached = prepare(sql);
    bind(cached, sql, params);
    const std::shared_ptr<const QStringList> labels = cached.labels;
    run(cached, sql, [&](sqlite3_stmt *statement) {
        const int columns = sqlite3_column_count(statement);
        std::vector<SqlValue> values;
        values.reserve(size_t(columns));
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                values.emplace_back(qint64(sqlite3_column_int64(statement, i)));
                break;
            case SQLITE_FLOAT:
                values.emplace_back(sqlite3_column_double(statement, i));
                break;
            case SQLITE_NULL:
                values.emplace_back();
                break;
            default:
                values.emplace_back(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, i)),
                                                      sqlite3_column_bytes(statement, i)));
            }
        }
        onRow(SqlRow(labels, std::move(values)));
    });
}

std::optional<SqlRow> SqliteConnection::queryOne(const QString &sql, const SqlParams &params)
{
    SqlRows rows = query(sql, params);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

SqlValue SqliteConnection::scalar(const QString &sql, const SqlParams &params)
{
    const auto row = queryOne(sql, params);
    return row && row->size() > 0 ? row->at(0) : SqlValue();
}

qint64 SqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

bool SqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

void SqliteConnection::begin(Checkpoint checkpoint)
{
    if (checkpoint == Checkpoint::later) {
        // The sync level cannot change inside a transaction.
        const qint64 synchronous = scalar(QStringLiteral("PRAGMA synchronous")).integer();
        // From level 1 this raises to 2 and remembers 1; a connection already at 2 or above is
        // left alone and nothing is remembered.
        if (synchronous < kSynchronousFull) {
            execute(QStringLiteral("PRAGMA synchronous=%1").arg(kSynchronousFull));
            m_usualSynchronous = synchronous;
        }
        // Zero turns automatic checkpoints off, so the commit leaves its pages in the journal. The
        // due time keeps its first value, so further such transactions do not push it back.
        sqlite3_wal_autocheckpoint(m_db, 0);
        if (!m_checkpointDueSince)
            m_checkpointDueSince = std::chrono::steady_clock::now();
    } else if (m_checkpointDueSince && std::chrono::steady_clock::now() - *m_checkpointDueSince > kLongestCheckpointDelay) {
        // An ordinary transaction begun 2500 ms after the due time was set gets automatic
        // checkpoints back, while one begun at 1500 ms still leaves them off.
        m_checkpointDueSince.reset();
        sqlite3_wal_autocheckpoint(m_db, kAutoCheckpointPages);
    }
    try {
        execute(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (...) {
        // When BEGIN failed and no transaction is open, the raised sync level goes back at once.
        endDeferredCheckpoint();
        throw;
    }
}

// If COMMIT throws, the raised sync level stays until rollback() puts it back.
void SqliteConnection::commit()
{
    execute(QStringLiteral("COMMIT"));
    endDeferredCheckpoint();
}

// Restores the sync level only; automatic checkpoints stay off until checkpointIfDue() or a later
// begin() turns them on.
void SqliteConnection::endDeferredCheckpoint()
{
    if (!m_usualSynchronous || inTransaction())
        return;
    execute(QStringLiteral("PRAGMA synchronous=%1").arg(*m_usualSynchronous));
    m_usualSynchronous.reset();
}

void SqliteConnection::checkpointIfDue()
{
    if (!m_checkpointDueSince || inTransaction())
        return;
    m_checkpointDueSince.reset();
    sqlite3_wal_autocheckpoint(m_db, kAutoCheckpointPages);
    // PASSIVE copies what it can without waiting for readers or writers; the rest is left to later
    // checkpoints.
    query(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

void SqliteConnection::rollback(std::exception_ptr cause)
{
    // SQLite ends the transaction by itself after some errors, such as a full disk, and a ROLLBACK
    // would then fail.
    if (inTransaction()) {
        try {
            execute(QStringLiteral("ROLLBACK"));
        } catch (const SqliteException &error) {
            throw FailedRollbackException(std::move(cause), error.message());
        }
    }
    endDeferredCheckpoint();
}

TableChanges SqliteConnection::takeChanges()
{
    TableChanges changes = std::move(m_changes);
    m_changes = {};
    for (const std::string &table : m_hookTables)
        changes.tables.insert(QString::fromStdString(table));
    for (const std::string &table : m_hookDeletes)
        changes.deleted.insert(QString::fromStdString(table));
    m_hookTables.clear();
    m_hookDeletes.clear();
    return changes;
}

// rollback() does not touch the record, so the tables listed before it stay until they are dropped
// here or taken.
void SqliteConnection::discardChanges()
{
    takeChanges();
}
