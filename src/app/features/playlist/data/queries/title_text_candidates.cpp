/*
 * Finds and counts the movies or series that match a typed text, within one profile, group and set
 * of hidden groups. Two sources are combined: the full-text index, and the names held in memory,
 * searched for substrings. `candidates` picks which one leads and uses the other to complete or
 * replace it, while `count` asks the index and turns to LIKE only on an error. The same filter
 * fragment goes into the statements of both sources, and its values must be bound where the
 * fragment stands.
 */
#include "features/playlist/data/queries/title_text_candidates.h"

#include "core/services/diagnostics_logger.h"
#include "core/utils/fuzzy_search.h"
#include "features/playlist/data/queries/catalog_reads.h"
#include "features/playlist/data/queries/catalog_sql.h"
#include "features/playlist/data/queries/substring_match_order.h"

namespace {

const QString kLogName = QStringLiteral("FTS");

} // namespace

// The values are the table, its full-text index, the qualified group column and the label for log
// lines. "group" is quoted because it is an SQL keyword.
TitleSearchTable TitleSearchTable::movies()
{
    return {QStringLiteral("movies"), QStringLiteral("movies_fts"), QStringLiteral("movies.\"group\""), QStringLiteral("Movie")};
}

TitleSearchTable TitleSearchTable::series()
{
    return {QStringLiteral("series"), QStringLiteral("series_fts"), QStringLiteral("series.group_title"), QStringLiteral("Series")};
}

// The fragment starts with AND, so it needs a condition before it. Its values are appended to
// `params` in the order of their placeholders: profile, group, hidden groups.
template<typename Table>
QString TitleTextCandidates<Table>::filterSql(const TitleSearchFilter &filter, SqlParams &params) const
{
    params.push_back(filter.profileId);
    QString sql = QStringLiteral(" AND %1.profile_id = ?").arg(m_names.table);
    sql += CatalogSql::andEquals(m_names.groupColumn, filter.group, params);
    sql += CatalogSql::andNotIn(m_names.groupColumn, filter.hiddenGroups, params);
    return sql;
}

template<typename Table>
QCoro::Task<std::vector<typename Table::RowType>> TitleTextCandidates<Table>::indexed(TitleSearchFilter filter, QString text,
                                                                                     std::optional<int> limit)
{
    // A text that yields no expression has nothing to match, so the result is empty and the
    // database is not asked.
    const std::optional<QString> expression = CatalogSearchTerms::buildFtsMatchExpression(text);
    if (!expression)
        co_return std::vector<Row>();
    SqlParams params;
    const QString conditions = filterSql(filter, params);
    co_return co_await CatalogReads::fullTextRows<Table>(m_db, m_names.fts, *expression, conditions, params, limit);
}

// Gives the rows the index matches that are not in `known`. The index is read for ids alone, then
// the remaining rows are read from the table under the filter.
template<typename Table>
QCoro::Task<std::vector<typename Table::RowType>> TitleTextCandidates<Table>::indexedBeyond(TitleSearchFilter filter, QString text,
                                                                                           QList<qint64> known, std::optional<int> limit)
{
    const std::optional<QString> expression = CatalogSearchTerms::buildFtsMatchExpression(text);
    // The limit is what the caller still has room for; at 0 there is nothing to read.
    if (!expression || (limit && *limit <= 0))
        co_return std::vector<Row>();
    SqlParams params;
    const QString conditions = filterSql(filter, params);
    // Copied to a local so that the job captures the name itself and not this object.
    const QString fts = m_names.fts;
    auto job = [=](DbSession &s) {
        const QSet<qint64> seen(known.cbegin(), known.cend());
        QList<qint64> missing;
        // The index is searched across all profiles here; rows of other profiles drop out in the
        // second statement through `conditions`.
        for (const SqlRow &row : s.query(QStringLiteral("SELECT rowid FROM %1 WHERE %1 MATCH ?").arg(fts), {*expression})) {
            if (!seen.contains(row.at(0).integer()))
                missing.append(row.at(0).integer());
        }
        // Values are collected in the order the clause is written: ids, filter, limit. Moving a
        // part of the clause means moving its values too.
        SqlParams rowParams;
        QString clause = QStringLiteral("WHERE") + CatalogSql::idIn(QStringLiteral("id"), missing, rowParams) + conditions;
        rowParams.insert(rowParams.end(), params.cbegin(), params.cend());
        // With a limit, the order decides which rows stay: those with the smallest ids.
        clause += QStringLiteral(" ORDER BY id");
        if (limit) {
            clause += QStringLiteral(" LIMIT ?");
            rowParams.push_back(*limit);
        }
        return s.select<Table>(clause, rowParams);
    };
    co_return co_await m_db.read(std::move(job));
}

// An empty vector means that nothing matches, while no value tells the caller to search by LIKE
// instead.
template<typename Table>
QCoro::Task<std::optional<std::vector<typename Table::RowType>>> TitleTextCandidates<Table>::fromFts(TitleSearchFilter filter, QString text,
                                                                                                    std::optional<int> limit)
{
    const QString normalized = FuzzySearchService::normalize(text);
    try {
        std::vector<Row> rows = co_await indexed(filter, text, limit);
        // With an empty normalized text there is no substring to check, so the empty result
        // stands.
        if (!rows.empty() || normalized.isEmpty())
            co_return rows;
        // An empty answer from the index is not taken as final: the names are checked for the text
        // as a substring, which also finds it in the middle of a word, as "atman" in "Batman".
        if (!co_await hasLikeCandidates(filter, normalized))
            co_return rows;
        DiagnosticsLogger::developerLog(kLogName, QStringLiteral("[FTS] %1 search detected LIKE candidates missing from FTS; falling back to LIKE for profileId=%2")
                                                      .arg(m_names.logLabel)
                                                      .arg(filter.profileId));
    } catch (...) {
        // An error is logged and not passed on; it ends in the same empty optional as the missing
        // candidates above.
        DiagnosticsLogger::developerLog(kLogName, QStringLiteral("[FTS] %1 search fallback to LIKE: %2")
                                                      .arg(m_names.logLabel, ErrorDescription(std::current_exception()).text));
    }
    co_return std::nullopt;
}

// Tells whether at least one row under the filter has the whole normalized text in its name. The
// names in memory give the ids; the table is then asked only whether one of them passes the
// filter.
template<typename Table>
QCoro::Task<bool> TitleTextCandidates<Table>::hasLikeCandidates(TitleSearchFilter filter, QString normalized)
{
    SqlParams params;
    const QString conditions = filterSql(filter, params);
    const QString table = m_names.table;
    // The job keeps its own shared pointer, so the names stay alive while it runs.
    const std::shared_ptr<TitleNameIndex::Names> names = m_nameIndex.names();
    auto job = [=](DbSession &s) {
        bool found = false;
        // The text is passed as a single word, so it must occur in one piece, whereas `fromLike`
        // accepts its tokens in any order.
        const QList<qint64> ids = TitleNameIndex::idsContaining(*names->of(s, filter.profileId), {normalized});
        CatalogReads::forIdSlices(ids, table + QStringLiteral(".id"), conditions, params, [&](const QString &clause, const SqlParams &values) {
            // Once a row is found, the remaining slices run no statement.
            found = found || s.queryOne(QStringLiteral("SELECT 1 FROM %1 NOT INDEXED ").arg(table) + clause + QStringLiteral(" LIMIT 1"), values).has_value();
        });
        return found;
    };
    co_return co_await m_db.read(std::move(job));
}

// Finds the rows whose names contain every token, then ranks them against the whole normalized
// text. Filter and ranking need the table, so the ids from memory are read back in slices.
template<typename Table>
QCoro::Task<std::vector<typename Table::RowType>> TitleTextCandidates<Table>::fromLike(TitleSearchFilter filter, QString text,
                                                                                      std::optional<int> limit)
{
    const QString normalized = FuzzySearchService::normalize(text);
    if (normalized.isEmpty())
        co_return std::vector<Row>();
    QStringList tokens = FuzzySearchService::tokenize(text, true);
    // Without this, `idsContaining` would get no words and return every row of the profile.
    if (tokens.isEmpty())
        tokens = {normalized};
    SqlParams params;
    const QString conditions = filterSql(filter, params);
    const QString table = m_names.table;
    const QString column = table + QStringLiteral(".id");
    const std::shared_ptr<TitleNameIndex::Names> names = m_nameIndex.names();
    // Sorted here: ordering them in the statement costs three pattern tests on every match and a sort of
    // the rows in a temporary tree. Rows are read by id ("NOT INDEXED"): the planner would rather walk the
    // profile's index, which it takes for a handful of rows.
    auto job = [=](DbSession &s) {
        const QList<qint64> found = TitleNameIndex::idsContaining(*names->of(s, filter.profileId), tokens);
        const SubstringMatchOrder order(normalized);
        // Without a limit every match is returned, so whole rows are read at once and sorted
        // afterwards; the slices do not arrive in ranked order.
        if (!limit) {
            std::vector<Row> rows;
            CatalogReads::forIdSlices(found, column, conditions, params, [&](const QString &clause, const SqlParams &values) {
                std::vector<Row> slice = s.select<Table>(QStringLiteral("NOT INDEXED ") + clause, values);
                std::move(slice.begin(), slice.end(), std::back_inserter(rows));
            });
            return order.sorted(std::move(rows), [](const Row &row) { return SubstringMatchOrder::Match{row.id, row.name}; });
        }
        // With a limit only id and name are read for ranking. For 1,200 matches and a limit of 50,
        // that is 1,200 short rows and then 50 whole ones.
        std::vector<SubstringMatchOrder::Match> matches;
        CatalogReads::forIdSlices(found, column, conditions, params, [&](const QString &clause, const SqlParams &values) {
            for (const SqlRow &row : s.query(QStringLiteral("SELECT %1.id, %1.name FROM %1 NOT INDEXED ").arg(table) + clause, values))
                matches.push_back({row.at(0).integer(), row.at(1).toText()});
        });
        // Sorting has to come before the cut, or a better match from a later slice would be lost.
        matches = order.sorted(std::move(matches), [](const SubstringMatchOrder::Match &match) { return match; });
        // Whole rows are read for the kept matches alone.
        QList<qint64> ids;
        for (qsizetype i = 0; i < std::min<qsizetype>(*limit, qsizetype(matches.size())); ++i)
            ids.append(matches[size_t(i)].id);
        return CatalogReads::rowsInOrder<Table>(s, ids);
    };
    co_return co_await m_db.read(std::move(job));
}

// For texts that prefer LIKE, the substring matches lead and the index fills the room left. For
// others the index leads, and LIKE replaces it when `fromFts` gives no value.
template<typename Table>
QCoro::Task<std::vector<typename Table::RowType>> TitleTextCandidates<Table>::candidates(TitleSearchFilter filter, QString text,
                                                                                        CatalogSearchTerms::Window window)
{
    if (CatalogSearchTerms::prefersLikeCandidates(text)) {
        std::vector<Row> rows = co_await fromLike(filter, text, window.likeLimit);
        // LIKE compares accents as typed: the index adds the titles whose words start with the text
        // once accents are folded ("amelie" finds "Amélie").
        if (window.likeLimit && int(rows.size()) >= *window.likeLimit)
            co_return rows;
        // These ids keep a title found by both sources from appearing twice.
        QList<qint64> known;
        for (const Row &row : rows)
            known.append(row.id);
        std::vector<Row> wordStarts;
        try {
            // With a limit of 100 and 70 substring matches, the index may add 30; without a limit
            // it adds all it finds.
            wordStarts = co_await indexedBeyond(filter, text, known, window.likeLimit ? std::optional<int>(*window.likeLimit - int(rows.size())) : std::nullopt);
        } catch (...) {
            // A damaged index leaves the substring candidates alone.
        }
        // The additions go behind the ranked rows and keep their own order by id; they are not
        // ranked with them.
        std::move(wordStarts.begin(), wordStarts.end(), std::back_inserter(rows));
        co_return rows;
    }
    std::optional<std::vector<Row>> rows = co_await fromFts(filter, text, window.candidateLimit);
    // This tests for a value, not for rows: an empty vector is an answer and does not lead to
    // LIKE.
    if (rows)
        co_return std::move(*rows);
    co_return co_await fromLike(filter, text, window.likeLimit);
}

// Counts rows, not titles. Both statements are prepared up front, so the fallback runs in the same
// job as the failed one.
template<typename Table>
QCoro::Task<qint64> TitleTextCandidates<Table>::count(TitleSearchFilter filter, QString text)
{
    const std::optional<QString> expression = CatalogSearchTerms::buildFtsMatchExpression(text);
    if (!expression)
        co_return 0;
    // The expression is bound first because MATCH stands before the filter's placeholders.
    SqlParams params{*expression};
    // The index is read first: a plan that walks the table's rows and matches each one takes minutes.
    QString sql = QStringLiteral("SELECT COUNT(*) AS cnt FROM %1 WHERE %1.id IN (SELECT rowid FROM %2 WHERE %2 MATCH ?)")
                      .arg(m_names.table, m_names.fts);
    sql += filterSql(filter, params);
    const QString normalized = FuzzySearchService::normalize(text);
    SqlParams likeParams;
    // The constant condition gives the filter's leading AND something to follow.
    QString likeSql = QStringLiteral("SELECT COUNT(%1.id) FROM %1 NOT INDEXED WHERE 1 = 1").arg(m_names.table);
    likeSql += filterSql(filter, likeParams);
    if (!normalized.isEmpty())
        likeSql += QStringLiteral(" AND") + CatalogSql::containsLike(m_names.table + QStringLiteral(".name"), normalized, likeParams);
    auto job = [sql, params, likeSql, likeParams](DbSession &s) {
        SqlValue value;
        // Only an exception brings in the LIKE count; a count of 0 from the index stands.
        try {
            value = s.scalar(sql, params);
        } catch (const std::exception &) {
            value = s.scalar(likeSql, likeParams);
        }
        return value.isInteger() ? value.integer() : qint64(0);
    };
    co_return co_await m_db.read(std::move(job));
}

// The member definitions are in this source file, so other files can link only against the tables
// instantiated here; a further table needs its own line.
template class TitleTextCandidates<MoviesTable>;
template class TitleTextCandidates<SeriesTable>;
