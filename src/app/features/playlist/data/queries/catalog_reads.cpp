/*
 * Packs a statement and its bound values into a job, hands the job to the database's read call and
 * returns the resulting task; the full-text builder only assembles SQL text for such a job.
 */
#include "features/playlist/data/queries/catalog_reads.h"

#include "features/playlist/data/queries/catalog_row_conversions.h"

namespace CatalogReads {

QCoro::Task<qint64> count(AppDatabase &db, QString sql, SqlParams params)
{
    // The job owns the moved-in statement and values, since it may run after this function has
    // returned.
    auto job = [sql = std::move(sql), params = std::move(params)](DbSession &s) {
        const SqlValue value = s.scalar(sql, params);
        return value.isInteger() ? value.integer() : qint64(0);
    };
    return db.read(std::move(job));
}

QCoro::Task<QStringList> texts(AppDatabase &db, QString sql, SqlParams params)
{
    auto job = [sql = std::move(sql), params = std::move(params)](DbSession &s) {
        QStringList values;
        for (const SqlRow &row : s.query(sql, params))
            values.append(row.at(0).toText());
        return values;
    };
    return db.read(std::move(job));
}

// The filter is appended after arg() has filled the markers, so a percent sign in it is never
// taken for one. bm25 gives better matches smaller values, hence the ascending order.
QString fullTextSelect(const QString &table, const QString &fts, const QString &columns, const QString &filter)
{
    return QStringLiteral("SELECT %3 FROM %2 JOIN %1 ON %1.id = %2.rowid WHERE %2 MATCH ?").arg(table, fts, columns) + filter
        + QStringLiteral(" ORDER BY bm25(%1), %2.id LIMIT ?").arg(fts, table);
}

QCoro::Task<QList<Channel>> channels(AppDatabase &db, QString clause, SqlParams params)
{
    auto job = [clause = std::move(clause), params = std::move(params)](DbSession &s) {
        QList<Channel> converted;
        for (const ChannelRecord &row : s.select<ChannelsTable>(clause, params))
            converted.append(CatalogRowConversions::channelFromDb(row));
        return converted;
    };
    return db.read(std::move(job));
}

} // namespace CatalogReads
