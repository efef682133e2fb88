#pragma once

// What a database job works with, on the database thread: raw statements and queries, savepoints, and
// typed inserts, updates, deletes and selects through the table classes. Every typed write is checked
// against its table before any SQL runs; every value is bound as a parameter.
#include "core/database/connection/sqlite_connection.h"
#include "core/database/tables/row_codec.h"
#include "core/utils/source_logins.h"

#include <QHash>

#include <functional>
#include <span>
#include <type_traits>

class PlaylistCredentialCipher;

enum class OnConflict { abort, replace, ignore };

class DbSession {
public:
    DbSession(SqliteConnection &connection, const PlaylistCredentialCipher &cipher);

    qint64 execute(const QString &sql, const SqlParams &params = {}) { return m_connection.execute(sql, params); }
    SqlRows query(const QString &sql, const SqlParams &params = {}) { return m_connection.query(sql, params); }
    void queryEach(const QString &sql, const SqlParams &params, const std::function<void(SqlRow)> &onRow)
    {
        m_connection.queryEach(sql, params, onRow);
    }
    std::optional<SqlRow> queryOne(const QString &sql, const SqlParams &params = {})
    {
        return m_connection.queryOne(sql, params);
    }
    SqlValue scalar(const QString &sql, const SqlParams &params = {}) { return m_connection.scalar(sql, params); }

    // Runs `body` so that either all of it takes effect or none of it does.
    template <typename Body> auto savepoint(Body &&body) -> std::invoke_result_t<Body &>;

    // Inserts a row or an update set; gives the new row id, or 0 when an ignored conflict kept the old row.
    template <typename Values> qint64 insert(const Values &values, OnConflict conflict = OnConflict::abort);
    // Inserts `rows` in their order with the checks and ids `insert` gives them one by one; a run of
    // rows that give the same columns shares a statement. Gives the number inserted. Meant for a
    // transaction: a row that fails takes the rows of its statement with it.
    template <typename Values> qint64 insertAll(std::span<const Values> rows);
    // Inserts, or on a clash of the primary key updates the existing row with the present columns.
    template <typename Values> void upsert(const Values &values);
    // Writes the present columns of `values` into the rows matching `where`; gives the number changed.
    template <typename Companion>
    qint64 update(const Companion &values, const QString &where, const SqlParams &params = {});
    template <typename Table> qint64 remove(const QString &where = {}, const SqlParams &params = {});

    // "SELECT <every column> FROM <table> " followed by `clause` (conditions, order, limit).
    template <typename Table>
    std::vector<typename Table::RowType> select(const QString &clause = {}, const SqlParams &params = {});
    template <typename Table>
    std::optional<typename Table::RowType> selectOne(const QString &clause, const SqlParams &params = {});
    // Maps a result row whose columns carry the table's names, or `prefix` + "." + the names.
    template <typename Table> typename Table::RowType map(const SqlRow &row, QStringView prefix = {}) const;

    SqliteConnection &connection() { return m_connection; }

private:
    template <typename Values> static ColumnValues valuesOf(const Values &values);

    void check(const TableDescription &table, const ColumnValues &values, bool inserting,
               const std::function<QString()> &describe) const;
    ColumnValues encode(const TableDescription &table, ColumnValues values) const;
    // The published logins, and the one a row of `values` stores itself (a source's user name and password).
    std::shared_ptr<const SourceLoginSet> loginsFor(const TableDescription &table, const ColumnValues &values) const;
    std::vector<SqlValue> decode(const TableDescription &table, std::vector<SqlValue> stored) const;
    std::vector<SqlValue> storedValues(const TableDescription &table, const SqlRow &row, QStringView prefix) const;

    // The statement text of a write shape, built by `build` the first time.
    const QString &writeSql(const QByteArray &shape, const std::function<QString()> &build);
    qint64 insertValues(const TableDescription &table, const ColumnValues &values, OnConflict conflict);
    qint64 insertRuns(const TableDescription &table, std::span<const ColumnValues> rows);
    void upsertValues(const TableDescription &table, const ColumnValues &values);
    qint64 updateValues(const TableDescription &table, const ColumnValues &values, const QString &where,
                        const SqlParams &params);
    qint64 removeRows(const TableDescription &table, const QString &where, const SqlParams &params);
    static QString selectSql(const TableDescription &table, const QString &clause);

    SqliteConnection &m_connection;
    const PlaylistCredentialCipher &m_cipher;
    int m_savepointDepth = 0;
    // The INSERT and UPDATE statements of each write shape, built once: bulk writes and refreshes
    // write thousands of rows of one shape.
    QHash<QByteArray, QString> m_writeSql;
};

template <typename Body> auto DbSession::savepoint(Body &&body) -> std::invoke_result_t<Body &>
{
    const QString name = QStringLiteral("orvik_savepoint_%1").arg(++m_savepointDepth);
    struct DepthGuard {
        int &depth;
        ~DepthGuard() { --depth; }
    } guard{m_savepointDepth};
    execute(QLatin1String("SAVEPOINT ") + name);
    try {
        if constexpr (std::is_void_v<std::invoke_result_t<Body &>>) {
            body();
            execute(QLatin1String("RELEASE ") + name);
        } else {
            auto result = body();
            execute(QLatin1String("RELEASE ") + name);
            return result;
        }
    } catch (...) {
        if (m_connection.inTransaction()) {
            execute(QLatin1String("ROLLBACK TO ") + name);
            execute(QLatin1String("RELEASE ") + name);
        }
        throw;
    }
}

template <typename Values> ColumnValues DbSession::valuesOf(const Values &values)
{
    if constexpr (std::is_same_v<Values, typename Values::TableType::CompanionType>)
        return RowCodec::companionValues(values);
    else
        return RowCodec::rowValues(values);
}

template <typename Values> qint64 DbSession::insert(const Values &values, OnConflict conflict)
{
    const TableDescription &table = Values::TableType::description();
    const ColumnValues plain = valuesOf(values);
    check(table, plain, true, [&] { return values.toString(); });
    return insertValues(table, encode(table, plain), conflict);
}

template <typename Values> qint64 DbSession::insertAll(std::span<const Values> rows)
{
    const TableDescription &table = Values::TableType::description();
    std::vector<ColumnValues> encoded;
    encoded.reserve(rows.size());
    for (const Values &values : rows) {
        const ColumnValues plain = valuesOf(values);
        check(table, plain, true, [&] { return values.toString(); });
        encoded.push_back(encode(table, plain));
    }
    return insertRuns(table, encoded);
}

template <typename Values> void DbSession::upsert(const Values &values)
{
    const TableDescription &table = Values::TableType::description();
    const ColumnValues plain = valuesOf(values);
    check(table, plain, true, [&] { return values.toString(); });
    upsertValues(table, encode(table, plain));
}

template <typename Companion>
qint64 DbSession::update(const Companion &values, const QString &where, const SqlParams &params)
{
    const TableDescription &table = Companion::TableType::description();
    const ColumnValues plain = valuesOf(values);
    check(table, plain, false, [&] { return values.toString(); });
    return updateValues(table, encode(table, plain), where, params);
}

template <typename Table> qint64 DbSession::remove(const QString &where, const SqlParams &params)
{
    return removeRows(Table::description(), where, params);
}

template <typename Table>
std::vector<typename Table::RowType> DbSession::select(const QString &clause, const SqlParams &params)
{
    const TableDescription &table = Table::description();
    std::vector<typename Table::RowType> rows;
    for (const SqlRow &row : query(selectSql(table, clause), params)) {
        std::vector<SqlValue> stored;
        stored.reserve(size_t(row.size()));
        for (int i = 0; i < row.size(); ++i)
            stored.push_back(row.at(i));
        rows.push_back(RowCodec::rowFromStored<typename Table::RowType>(decode(table, std::move(stored))));
    }
    return rows;
}

template <typename Table>
std::optional<typename Table::RowType> DbSession::selectOne(const QString &clause, const SqlParams &params)
{
    auto rows = select<Table>(clause, params);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

template <typename Table> typename Table::RowType DbSession::map(const SqlRow &row, QStringView prefix) const
{
    const TableDescription &table = Table::description();
    return RowCodec::rowFromStored<typename Table::RowType>(decode(table, storedValues(table, row, prefix)));
}
