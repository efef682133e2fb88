#pragma once

// The shapes of read the catalogue queries repeat: a count, a column of texts, rows mapped from a
// statement that selects whole rows, channels of a `channels` clause. Not coroutines, so callers may
// build the statement and its values in place.
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/models/channel.h"
#include "features/playlist/data/queries/catalog_sql.h"

#include <QHash>
#include <QStringList>

namespace CatalogReads {

// The first column of the first row as an integer; 0 for none.
QCoro::Task<qint64> count(AppDatabase &db, QString sql, SqlParams params);
// The first column of every row.
QCoro::Task<QStringList> texts(AppDatabase &db, QString sql, SqlParams params);
// `SELECT <every column of the table> FROM <table> ` + clause, as channels.
QCoro::Task<QList<Channel>> channels(AppDatabase &db, QString clause, SqlParams params);

// Rows of `Table` from a statement whose columns carry the table's names (e.g. "SELECT m.* FROM ...").
template<typename Table>
QCoro::Task<std::vector<typename Table::RowType>> rows(AppDatabase &db, QString sql, SqlParams params)
{
    auto job = [sql = std::move(sql), params = std::move(params)](DbSession &s) {
        std::vector<typename Table::RowType> mapped;
        for (const SqlRow &row : s.query(sql, params))
            mapped.push_back(s.map<Table>(row));
        return mapped;
    };
    return db.read(std::move(job));
}

// Calls `read(clause, params)` for each slice of `ids` that one statement can bind: the clause is
// "WHERE <column> IN (<slice>)" + `conditions`, its values the slice's, then `conditionParams`.
template<typename Read>
void forIdSlices(const QList<qint64> &ids, const QString &column, const QString &conditions, const SqlParams &conditionParams, Read read)
{
    // Well below the number of values one statement may bind.
    constexpr qsizetype kIdsPerStatement = 10000;
    for (qsizetype begin = 0; begin < ids.size(); begin += kIdsPerStatement) {
        SqlParams params;
        const QString clause = QStringLiteral("WHERE") + CatalogSql::idIn(column, ids.mid(begin, kIdsPerStatement), params) + conditions;
        params.insert(params.end(), conditionParams.cbegin(), conditionParams.cend());
        read(clause, params);
    }
}

// The rows of `Table` with these ids, in the order of the ids; ids without a row are skipped.
template<typename Table>
std::vector<typename Table::RowType> rowsInOrder(DbSession &s, const QList<qint64> &ids)
{
    using Row = typename Table::RowType;
    QHash<qint64, Row> byId;
    byId.reserve(ids.size());
    forIdSlices(ids, QStringLiteral("id"), QString(), SqlParams(), [&](const QString &clause, const SqlParams &params) {
        for (Row &row : s.select<Table>(clause, params))
            byId.insert(row.id, std::move(row));
    });
    std::vector<Row> ordered;
    ordered.reserve(size_t(ids.size()));
    for (const qint64 id : ids) {
        if (const auto it = byId.find(id); it != byId.end())
            ordered.push_back(std::move(*it));
    }
    return ordered;
}

// The statement reading `columns` of the rows of `table` whose entry in the full-text table `fts` matches
// the first bound value and that pass `filter` (conditions qualified by the table's name, bound next), by
// relevance, best first, ties by id, as many as a last bound value.
QString fullTextSelect(const QString &table, const QString &fts, const QString &columns, const QString &filter);

// The rows of `Table` whose entry in the full-text table `fts` matches `expression` and that pass
// `filter` (conditions qualified by the table's name, bound to `filterParams`). With a limit: by relevance,
// best first, ties by id. Without one: every match in id order. Relevance then orders only ties that the
// fuzzy ranking after it breaks again, and computing it for tens of thousands of matches costs more than
// the rest of the search.
template<typename Table>
QCoro::Task<std::vector<typename Table::RowType>> fullTextRows(AppDatabase &db, QString fts, QString expression, QString filter,
                                                              SqlParams filterParams, std::optional<int> limit)
{
    const QString table = QString::fromLatin1(Table::description().sqlName);
    auto job = [=](DbSession &s) {
        SqlParams params{expression};
        params.insert(params.end(), filterParams.cbegin(), filterParams.cend());
        if (!limit) {
            return s.select<Table>(QStringLiteral("NOT INDEXED WHERE %1.id IN (SELECT rowid FROM %2 WHERE %2 MATCH ?)").arg(table, fts) + filter
                                       + QStringLiteral(" ORDER BY %1.id").arg(table),
                                   params);
        }
        params.push_back(*limit);
        QList<qint64> ids;
        for (const SqlRow &row : s.query(fullTextSelect(table, fts, table + QStringLiteral(".id"), filter), params))
            ids.append(row.at(0).integer());
        return rowsInOrder<Table>(s, ids);
    };
    return db.read(std::move(job));
}

} // namespace CatalogReads
