/*
 * Turns typed rows into SQL and stored values back into typed ones. For a write, the header's
 * templates call check() on the plain values, then encode() to strip addresses and encrypt
 * credentials, then the method that builds and runs the statement; a read goes through selectSql()
 * or storedValues() and then decode(). Values travel as one optional per column, in the order of
 * table.columns, and an absent one is left out of the statement. Insert and update texts are kept
 * in m_writeSql by shape. The session only refers to its connection and cipher, so both must
 * outlive it.
 */
#include "core/database/db_session.h"

#include "core/database/login_mark_renewal.h"
#include "core/security/playlist_credential_cipher.h"
#include "core/utils/source_login_address.h"

#include <QUrl>

#include <algorithm>

namespace {
// Far more shapes than the program writes, unless conditions are built with their values: then the
// texts start over rather than grow without end.
constexpr qsizetype kWriteShapeLimit = 500;
// Rows a shared insert statement takes at most, and the parameters every SQLite binds in one statement.
constexpr size_t kRowsPerInsert = 64;
constexpr size_t kParameterLimit = 999;

// With REPLACE, SQLite deletes the clashing row and inserts a new one, so columns not given fall
// back to their defaults; upsertValues() keeps them instead. IGNORE leaves the old row and changes
// nothing.
QString conflictClause(OnConflict conflict)
{
    switch (conflict) {
    case OnConflict::replace:
        return QStringLiteral("INSERT OR REPLACE INTO ");
    case OnConflict::ignore:
        return QStringLiteral("INSERT OR IGNORE INTO ");
    case OnConflict::abort:
        break;
    }
    return QStringLiteral("INSERT INTO ");
}

// Gives an empty string when the value is acceptable. An absent value is a problem only for a
// required column of an insert, since an update leaves that column alone. A value that is present
// but not text, null included, passes. A negative limit means none, and lengths count UTF-16
// units, so an emoji outside the basic plane counts as 2.
QString problemFor(const ColumnDescription &column, const std::optional<SqlValue> &value, bool inserting)
{
    if (!value)
        return inserting && column.required() ? QStringLiteral("This value was required, but isn't present")
                                              : QString();
    if (!value->isText())
        return {};
    const qsizetype length = value->text().size();
    if (column.extras.minLength >= 0 && length < column.extras.minLength)
        return QStringLiteral("Must at least be %1 characters long.").arg(column.extras.minLength);
    if (column.extras.maxLength >= 0 && length > column.extras.maxLength)
        return QStringLiteral("Must at most be %1 characters long.").arg(column.extras.maxLength);
    return {};
}

// The names are already quoted, and names[i] belongs to values[i].
struct WrittenColumns {
    QStringList names;
    SqlParams values;
};

WrittenColumns writtenColumns(const TableDescription &table, const ColumnValues &values)
{
    WrittenColumns written;
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i]) {
            written.names << quoteIdentifier(table.columns[i].name());
            written.values.push_back(*values[i]);
        }
    }
    return written;
}

// The table, which columns are given and the statement's own part (a conflict rule, a condition): the
// shape of a typed write, under which its statement text is kept; with the given values.
QByteArray writeShape(const TableDescription &table, const ColumnValues &values, const QByteArray &own, SqlParams &given)
{
    // The key starts with the address of the description, so a table must hand out the same object
    // each time. With columns one and three of three given, an update's key is the address, "101",
    // "u" and the condition. `given` is appended to, not cleared: insertRuns() collects several
    // rows in it.
    QByteArray shape(reinterpret_cast<const char *>(&table), sizeof(&table));
    for (const std::optional<SqlValue> &value : values) {
        shape.append(value ? '1' : '0');
        if (value)
            given.push_back(*value);
    }
    return shape + own;
}

// A source's user name or password is written: its login, and its addresses' mark, may change.
bool writesSourceLogin(const TableDescription &table, const ColumnValues &values)
{
    // Setting either column to null counts as writing it, because presence is tested and not
    // content.
    if (table.name() != u"playlists")
        return false;
    for (size_t i = 0; i < table.columns.size(); ++i)
        if (values[i] && (qstrcmp(table.columns[i].sqlName, "username") == 0 || qstrcmp(table.columns[i].sqlName, "password") == 0))
            return true;
    return false;
}

QString placeholders(qsizetype count)
{
    // A count of 3 gives "?, ?, ?".
    QStringList marks;
    marks.fill(QStringLiteral("?"), count);
    return marks.join(QStringLiteral(", "));
}
} // namespace

DbSession::DbSession(SqliteConnection &connection, const PlaylistCredentialCipher &cipher)
    : m_connection(connection)
    , m_cipher(cipher)
{
}

void DbSession::check(const TableDescription &table, const ColumnValues &values, bool inserting,
                      const std::function<QString()> &describe) const
{
    // Problems of all columns are gathered into one exception. `describe` runs only when there is
    // one, so valid rows never pay for their text form.
    QString problems;
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const QString problem = problemFor(table.columns[i], values[i], inserting);
        if (!problem.isEmpty())
            problems += QStringLiteral("• %1: %2\n").arg(table.columns[i].fieldName(), problem);
    }
    if (!problems.isEmpty())
        throw InvalidDataException(QLatin1String("Sorry, ") + describe() +
                                   QLatin1String(" cannot be used for that because: \n") + problems);
}

// The row's own login is not published until its job has ended, so it is added to a copy here;
// otherwise its address could be stored with that login still inside. The values must still be
// plain, as the mark is made from the readable user name and password.
std::shared_ptr<const SourceLoginSet> DbSession::loginsFor(const TableDescription &table, const ColumnValues &values) const
{
    std::shared_ptr<const SourceLoginSet> published = SourceLogins::current();
    // An absent, null or non-text column reads as an empty string, which the test below treats as
    // missing.
    const auto text = [&](const char *column) {
        for (size_t i = 0; i < table.columns.size(); ++i)
            if (qstrcmp(table.columns[i].sqlName, column) == 0 && values[i] && values[i]->isText())
                return values[i]->text();
        return QString();
    };
    const QString username = text("username").trimmed();
    const QString password = text("password");
    // A row written without its address keeps the stored one, and its login the host of it.
    const QString host = QUrl(text("url").trimmed(), QUrl::TolerantMode).host().toLower();
    // Without a complete login, a host and the key there is nothing to add, and the published set
    // serves as it is.
    if (username.isEmpty() || password.isEmpty() || host.isEmpty() || !m_cipher.hasKey())
        return published;
    return std::make_shared<const SourceLoginSet>(published->with({username, password, m_cipher.addressMark(username, password), host}));
}

ColumnValues DbSession::encode(const TableDescription &table, ColumnValues values) const
{
    // Null, absent and non-text values are passed through as they are, so clearing a credential
    // stores a plain null.
    const auto given = [&](size_t i) { return table.columns[i].extras.converter != ColumnConverter::none && values[i] && values[i]->isText(); };
    std::shared_ptr<const SourceLoginSet> logins;
    // Done before the loop below encrypts anything, because loginsFor() needs the readable
    // password. A write that gives no address skips the work.
    for (size_t i = 0; i < table.columns.size() && !logins; ++i)
        if (given(i) && table.columns[i].extras.converter == ColumnConverter::sourceAddress)
            logins = loginsFor(table, values);
    for (size_t i = 0; i < table.columns.size(); ++i) {
        if (!given(i))
            continue;
        // Addresses lose their logins for good; text in a column with another converter is
        // encrypted. `logins` is set whenever this branch runs, since the loop above used the same
        // test.
        if (table.columns[i].extras.converter == ColumnConverter::sourceAddress)
            values[i] = SqlValue(SourceLoginAddress::withoutLogins(values[i]->text(), *logins));
        else
            values[i] = SqlValue(m_cipher.encrypt(values[i]->text()));
    }
    return values;
}

// Expects one stored value per column, in the table's order. Addresses need no reverse step, as
// encode() removed their logins rather than enciphering them.
std::vector<SqlValue> DbSession::decode(const TableDescription &table, std::vector<SqlValue> stored) const
{
    for (size_t i = 0; i < table.columns.size(); ++i) {
        const ColumnConverter converter = table.columns[i].extras.converter;
        if (converter == ColumnConverter::none || converter == ColumnConverter::sourceAddress || !stored[i].isText())
            continue;
        try {
            stored[i] = SqlValue(m_cipher.decrypt(stored[i].text()));
        } catch (const CredentialCipherException &) {
            // A renewable credential that cannot be decrypted reads as an empty value, so its row
            // stays usable. For other encrypted columns the exception goes on and ends the whole
            // read.
            if (converter != ColumnConverter::renewableCredential)
                throw;
            stored[i] = SqlValue();
        }
    }
    return stored;
}

std::vector<SqlValue> DbSession::storedValues(const TableDescription &table, const SqlRow &row, QStringView prefix) const
{
    std::vector<SqlValue> stored;
    stored.reserve(table.columns.size());
    for (const ColumnDescription &column : table.columns) {
        // Prefix "p" and column "id" look up "p.id", which lets one joined row hold several
        // tables.
        const QString label = prefix.isEmpty() ? column.name() : prefix.toString() + QLatin1Char('.') + column.name();
        stored.push_back(row.value(label));
    }
    return stored;
}

qint64 DbSession::insertValues(const TableDescription &table, const ColumnValues &values, OnConflict conflict)
{
    SqlParams params;
    // writeShape() fills `params` from the present values in column order, the same order the
    // names and placeholders follow, so they match even when the text comes from the cache.
    const QString sql = writeSql(writeShape(table, values, QByteArray(1, char(conflict)), params), [&] {
        const WrittenColumns written = writtenColumns(table, values);
        const QString target = conflictClause(conflict) + quoteIdentifier(table.name());
        // SQLite accepts no empty column list, so a row that gives no columns needs DEFAULT
        // VALUES.
        return written.names.isEmpty() ? target + QLatin1String(" DEFAULT VALUES")
                                       : target + QLatin1String(" (") + written.names.join(QStringLiteral(", ")) +
                                             QLatin1String(") VALUES (") + placeholders(written.names.size()) + QLatin1Char(')');
    });
    const qint64 inserted = m_connection.execute(sql, params);
    // An ignored insert leaves the connection's last row id at that of an earlier insert, so 0 is
    // returned instead of a misleading id.
    return inserted > 0 ? m_connection.lastInsertRowId() : 0;
}

qint64 DbSession::insertRuns(const TableDescription &table, std::span<const ColumnValues> rows)
{
    // Compares which columns are present, not what they hold.
    const auto sameColumns = [](const ColumnValues &a, const ColumnValues &b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto &x, const auto &y) { return x.has_value() == y.has_value(); });
    };
    qint64 inserted = 0;
    // Only neighbours are joined, which keeps the order of the rows: presence patterns 110, 110,
    // 111, 110 make runs of 2, 1 and 1.
    for (size_t start = 0; start < rows.size();) {
        size_t end = start + 1;
        while (end < rows.size() && sameColumns(rows[start], rows[end]))
            ++end;
        const WrittenColumns first = writtenColumns(table, rows[start]);
        if (first.names.isEmpty()) {
            // A statement with several rows needs a column list, so rows of nothing but defaults
            // go in one at a time.
            for (; start < end; ++start)
                inserted += insertValues(table, rows[start], OnConflict::abort) > 0 ? 1 : 0;
            continue;
        }
        // Statements of a power of two rows within the parameter limit of every SQLite: few texts to prepare.
        const size_t most = std::min<size_t>(kRowsPerInsert, kParameterLimit / size_t(first.names.size()));
        // With 20 columns, 999 / 20 allows 49 rows, so the largest power of two is 32. A run of
        // 100 rows then goes out as 32, 32, 32 and 4, which takes two texts. `count` starts at 1,
        // so each pass moves forward.
        while (start < end) {
            size_t count = 1;
            while (count * 2 <= std::min(most, end - start))
                count *= 2;
            SqlParams params;
            params.reserve(count * size_t(first.names.size()));
            QByteArray shape;
            // Each pass yields the same shape, as the rows of a run give the same columns; the
            // loop is there to append their parameters row by row. The count after "m" keeps texts
            // for different numbers of rows apart.
            for (size_t i = start; i < start + count; ++i)
                shape = writeShape(table, rows[i], QByteArrayLiteral("m") + QByteArray::number(qulonglong(count)), params);
            // A reference into m_writeSql, used up before the next writeSql() call can clear or
            // rehash it.
            const QString &sql = writeSql(shape, [&] {
                const QString row = QLatin1Char('(') + placeholders(first.names.size()) + QLatin1Char(')');
                QStringList values;
                values.fill(row, qsizetype(count));
                return QLatin1String("INSERT INTO ") + quoteIdentifier(table.name()) + QLatin1String(" (") +
                       first.names.join(QStringLiteral(", ")) + QLatin1String(") VALUES ") + values.join(QStringLiteral(", "));
            });
            inserted += m_connection.execute(sql, params);
            start += count;
        }
    }
    return inserted;
}

const QString &DbSession::writeSql(const QByteArray &shape, const std::function<QString()> &build)
{
    const auto known = m_writeSql.constFind(shape);
    if (known != m_writeSql.cend())
        return *known;
    // At the limit the whole cache goes, which costs only rebuilding the texts. References
    // returned earlier become invalid.
    if (m_writeSql.size() >= kWriteShapeLimit)
        m_writeSql.clear();
    return *m_writeSql.insert(shape, build());
}

// Unlike an insert with replace, a clash keeps the existing row and its columns that are not
// given. With id and name given, the statement ends in ON CONFLICT (id) DO UPDATE SET name =
// excluded.name, where `excluded` is SQLite's name for the row that could not be inserted.
void DbSession::upsertValues(const TableDescription &table, const ColumnValues &values)
{
    const WrittenColumns written = writtenColumns(table, values);
    const QStringList keys = table.keyColumns();
    QStringList assignments;
    for (size_t i = 0; i < values.size(); ++i) {
        const QString name = table.columns[i].name();
        if (values[i] && !keys.contains(name))
            assignments << quoteIdentifier(name) + QLatin1String(" = excluded.") + quoteIdentifier(name);
    }
    QStringList quotedKeys;
    for (const QString &key : keys)
        quotedKeys << quoteIdentifier(key);
    // When only key columns are given there is nothing to set, and an empty SET would be a syntax
    // error.
    const QString action = assignments.isEmpty()
                               ? QStringLiteral("DO NOTHING")
                               : QLatin1String("DO UPDATE SET ") + assignments.join(QStringLiteral(", "));
    m_connection.execute(QLatin1String("INSERT INTO ") + quoteIdentifier(table.name()) + QLatin1String(" (") +
                             written.names.join(QStringLiteral(", ")) + QLatin1String(") VALUES (") +
                             placeholders(written.names.size()) + QLatin1String(") ON CONFLICT (") +
                             quotedKeys.join(QStringLiteral(", ")) + QLatin1String(") ") + action,
                         written.values);
}

// `where` comes without its keyword, and an empty one updates all rows of the table. The count
// returned is that of the update itself, without what the login renewal changes.
qint64 DbSession::updateValues(const TableDescription &table, const ColumnValues &values, const QString &where,
                               const SqlParams &params)
{
    SqlParams given;
    const QByteArray shape = writeShape(table, values, QByteArrayLiteral("u") + where.toUtf8(), given);
    // No column is given, so no statement runs.
    if (given.empty())
        return 0;
    const QString sql = writeSql(shape, [&] {
        QStringList assignments;
        for (const QString &name : writtenColumns(table, values).names)
            assignments << name + QLatin1String(" = ?");
        QString text = QLatin1String("UPDATE ") + quoteIdentifier(table.name()) + QLatin1String(" SET ") +
                       assignments.join(QStringLiteral(", "));
        if (!where.isEmpty())
            text += QLatin1String(" WHERE ") + where;
        return text;
    });
    // The placeholders of SET come before those of the condition, so the condition's parameters
    // have to follow the new values.
    given.insert(given.end(), params.begin(), params.end());
    std::optional<LoginMarkRenewal> renewal;
    // Built from the condition before the update and applied after it: once the new values are in,
    // the same condition may match other rows. If the update throws, nothing is applied.
    if (writesSourceLogin(table, values))
        renewal.emplace(m_connection, m_cipher, where, params);
    const qint64 changed = m_connection.execute(sql, given);
    if (renewal)
        renewal->apply();
    return changed;
}

// An empty condition deletes all rows of the table. `where` becomes part of the text, so values
// belong in `params`.
qint64 DbSession::removeRows(const TableDescription &table, const QString &where, const SqlParams &params)
{
    QString sql = QLatin1String("DELETE FROM ") + quoteIdentifier(table.name());
    if (!where.isEmpty())
        sql += QLatin1String(" WHERE ") + where;
    return m_connection.execute(sql, params);
}

QString DbSession::selectSql(const TableDescription &table, const QString &clause)
{
    // Columns are listed by name because select() pairs result column i with table.columns[i]; the
    // order of SELECT * would depend on how the file's table was built.
    QStringList names;
    for (const ColumnDescription &column : table.columns)
        names << quoteIdentifier(column.name());
    QString sql = QLatin1String("SELECT ") + names.join(QStringLiteral(", ")) + QLatin1String(" FROM ") +
                  quoteIdentifier(table.name());
    // The clause brings its own keywords, such as "WHERE id = ? LIMIT 1", unlike the bare
    // condition that updates and deletes take.
    if (!clause.isEmpty())
        sql += QLatin1Char(' ') + clause;
    return sql;
}
