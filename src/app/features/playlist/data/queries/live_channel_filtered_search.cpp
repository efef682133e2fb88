/*
 * Searches live channels in two reads, so that rows the caller rejects are not loaded whole. A
 * full-text query first yields an Outline of ids, names and groups; the caller's filter picks
 * positions from it, wholeRows loads the records at those positions, and LiveChannelSearchSteps
 * ranks them and cuts the page. If the first read throws, the request goes to
 * LiveChannelTextSearch instead and the filter is not called. The database is held by reference
 * across suspensions, so it must outlive the task.
 */
#include "features/playlist/data/queries/live_channel_filtered_search.h"

#include "core/services/diagnostics_logger.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/queries/live_channel_search_steps.h"

namespace {

// Below SQLite's bound on the parameters of one statement.
constexpr qsizetype kIdsPerStatement = 10000;

// The lists run in parallel: position i in each comes from the same row, and the filter answers
// with such positions.
struct Outline {
    QList<qint64> ids;
    QStringList names;
    QStringList groups;
};

QCoro::Task<Outline> outline(AppDatabase &db, LiveChannelSearchRequest request, QString expression, std::optional<int> limit);
QCoro::Task<std::vector<ChannelRecord>> wholeRows(AppDatabase &db, QList<qint64> ids);

} // namespace

QCoro::Task<QList<Channel>> LiveChannelFilteredSearch::search(AppDatabase &db, LiveChannelSearchRequest request, LiveCandidateFilter keep)
{
    const CatalogSearchTerms::Window window = CatalogSearchTerms::Window::of(request.limit, request.offset);
    const std::optional<QString> expression = CatalogSearchTerms::buildFtsMatchExpression(request.search);
    if (!expression)
        co_return QList<Channel>();
    // Stays empty only when the outline read throws. A read that finds nothing leaves an Outline
    // with empty lists, which ends the search without the fallback.
    std::optional<Outline> found;
    try {
        found = co_await outline(db, request, *expression, window.candidateLimit);
    } catch (...) {
        DiagnosticsLogger::developerLog(QStringLiteral("FTS"), QStringLiteral("[FTS] Filtered live channel search falls back to the text search: ")
                                                                   + ErrorDescription(std::current_exception()).text);
    }
    // The fallback is awaited here because C++ does not allow co_await inside a catch handler.
    if (!found)
        co_return co_await LiveChannelTextSearch(db).search(std::move(request));
    if (found->ids.isEmpty())
        co_return QList<Channel>();
    // Names and groups are moved out, but the ids stay behind to translate the answer. The
    // positions must lie within the outline and must not repeat, since wholeRows moves each record
    // out of its hash once.
    const QList<int> kept = co_await keep(std::move(found->names), std::move(found->groups));
    QList<qint64> ids;
    ids.reserve(kept.size());
    for (const int position : kept)
        ids.append(found->ids[position]);
    std::vector<ChannelRecord> rows = co_await wholeRows(db, std::move(ids));
    co_return co_await LiveChannelSearchSteps::rankedPage(std::move(rows), std::move(request), window);
}

namespace {

QCoro::Task<Outline> outline(AppDatabase &db, LiveChannelSearchRequest request, QString expression, std::optional<int> limit)
{
    // Values are bound in the order of the placeholders: the match expression, what conditions()
    // appends, then the limit.
    SqlParams params{expression};
    // The order of the whole-row read of the text search: by id, or by relevance within a limit.
    QString sql = QStringLiteral("SELECT channels.id, channels.name, channels.\"group\" FROM channels_fts JOIN channels ON channels.id = "
                                 "channels_fts.rowid WHERE channels_fts MATCH ?")
        + LiveChannelSearchSteps::conditions(request, params);
    if (limit) {
        // bm25 gives better matches smaller values, so ascending order keeps the most relevant
        // rows within the limit; the id settles ties.
        sql += QStringLiteral(" ORDER BY bm25(channels_fts), channels.id LIMIT ?");
        params.push_back(*limit);
    } else {
        sql += QStringLiteral(" ORDER BY channels.id");
    }
    auto job = [sql, params](DbSession &s) {
        Outline found;
        for (const SqlRow &row : s.query(sql, params)) {
            found.ids.append(row.at(0).integer());
            found.names.append(row.at(1).toText());
            found.groups.append(row.at(2).toText());
        }
        return found;
    };
    co_return co_await db.read(std::move(job));
}

QCoro::Task<std::vector<ChannelRecord>> wholeRows(AppDatabase &db, QList<qint64> ids)
{
    auto job = [ids](DbSession &s) {
        QHash<qint64, ChannelRecord> byId;
        byId.reserve(ids.size());
        // With 25000 ids this runs three statements, for 10000, 10000 and 5000 ids, as mid() stops
        // at the end of the list.
        for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
            SqlParams params;
            const QString clause = QStringLiteral("WHERE") + CatalogSql::idIn(QStringLiteral("id"), ids.mid(start, kIdsPerStatement), params);
            for (ChannelRecord &row : s.select<ChannelsTable>(clause, params))
                byId.insert(row.id, std::move(row));
        }
        // A row deleted between the two reads is left out.
        std::vector<ChannelRecord> ordered;
        ordered.reserve(size_t(ids.size()));
        // The statements return rows in no promised order, so the order of the ids is restored
        // through the hash.
        for (const qint64 id : ids) {
            if (const auto it = byId.find(id); it != byId.end())
                ordered.push_back(std::move(*it));
        }
        return ordered;
    };
    co_return co_await db.read(std::move(job));
}

} // namespace
