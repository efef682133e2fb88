#include "server/backend_database.h"

#include <QDir>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace {

constexpr int kBusyTimeoutMs = 5000;

[[noreturn]] void fail(sqlite3 *connection, const QString &what)
{
    throw std::runtime_error(QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(connection))).toStdString());
}

struct StatementDeleter {
    void operator()(sqlite3_stmt *statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

Statement prepare(sqlite3 *connection, const QString &sql, const QVariantList &params)
{
    sqlite3_stmt *raw = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(connection, text.constData(), int(text.size()), &raw, nullptr) != SQLITE_OK)
        fail(connection, QStringLiteral("cannot prepare \"%1\"").arg(sql));
    Statement statement(raw);
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &value = params.at(i);
        const int index = i + 1;
        int result = SQLITE_OK;
        if (value.isNull()) {
            result = sqlite3_bind_null(raw, index);
        } else if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::LongLong ||
                   value.typeId() == QMetaType::Bool) {
            result = sqlite3_bind_int64(raw, index, value.toLongLong());
        } else if (value.typeId() == QMetaType::Double) {
            result = sqlite3_bind_double(raw, index, value.toDouble());
        } else {
            const QByteArray utf8 = value.toString().toUtf8();
            result = sqlite3_bind_text(raw, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        if (result != SQLITE_OK)
            fail(connection, QStringLiteral("cannot bind parameter %1 of \"%2\"").arg(index).arg(sql));
    }
    return statement;
}

QVariant column(sqlite3_stmt *statement, int index)
{
    switch (sqlite3_column_type(statement, index)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(sqlite3_column_int64(statement, index));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement, index);
    case SQLITE_NULL:
        return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, index)),
                                 sqlite3_column_bytes(statement, index));
    }
}

} // namespace

BackendDatabase::BackendDatabase(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (sqlite3_open(path.toUtf8().constData(), &m_connection) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(m_connection));
        sqlite3_close(m_connection);
        throw std::runtime_error(QStringLiteral("cannot open %1: %2").arg(path, reason).toStdString());
    }
    sqlite3_busy_timeout(m_connection, kBusyTimeoutMs);
    Session session(m_connection);
    session.query(QStringLiteral("PRAGMA journal_mode=WAL"));
    session.execute(QStringLiteral("PRAGMA foreign_keys=ON"));
}

BackendDatabase::~BackendDatabase()
{
    sqlite3_close(m_connection);
}

void BackendDatabase::begin()
{
    Session(m_connection).execute(QStringLiteral("BEGIN IMMEDIATE"));
}

void BackendDatabase::commit()
{
    Session(m_connection).execute(QStringLiteral("COMMIT"));
}

void BackendDatabase::rollback()
{
    if (!sqlite3_get_autocommit(m_connection))
        sqlite3_exec(m_connection, "ROLLBACK", nullptr, nullptr, nullptr);
}

qint64 BackendDatabase::Session::execute(const QString &sql, const QVariantList &params)
{
    const Statement statement = prepare(m_connection, sql, params);
    int result = SQLITE_ROW;
    while (result == SQLITE_ROW)
        result = sqlite3_step(statement.get());
    if (result != SQLITE_DONE)
        fail(m_connection, QStringLiteral("cannot run \"%1\"").arg(sql));
    return sqlite3_changes64(m_connection);
}

std::vector<BackendDatabase::Row> BackendDatabase::Session::query(const QString &sql, const QVariantList &params)
{
    const Statement statement = prepare(m_connection, sql, params);
    std::vector<Row> rows;
    int result = SQLITE_OK;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
        Row row;
        const int columns = sqlite3_column_count(statement.get());
        for (int i = 0; i < columns; ++i)
            row.append(column(statement.get(), i));
        rows.push_back(std::move(row));
    }
    if (result != SQLITE_DONE)
        fail(m_connection, QStringLiteral("cannot run \"%1\"").arg(sql));
    return rows;
}

std::optional<BackendDatabase::Row> BackendDatabase::Session::queryOne(const QString &sql, const QVariantList &params)
{
    std::vector<Row> rows = query(sql, params);
    if (rows.empty())
        return std::nullopt;
    return std::move(rows.front());
}

qint64 BackendDatabase::Session::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_connection);
}

void BackendDatabase::Session::ensureColumn(const QString &table, const QString &column, const QString &declaration)
{
    for (const Row &row : query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table}))
        if (row.at(0).toString() == column)
            return;
    execute(QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN \"%2\" %3").arg(table, column, declaration));
}
