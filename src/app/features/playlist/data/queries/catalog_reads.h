#pragma once

// The shapes of read the catalogue queries repeat: a count, a column of texts, rows mapped from a
// statement that selects whole rows, channels of a `channels` clause. Not coroutines, so callers may
// build the statement and its values in place.
#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/models/channel.h"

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

} // namespace CatalogReads
