#pragma once

// The candidate rows of a movie or series text search: a full-text match ordered by relevance, or
// rows whose name contains every word of the text, exact and starting matches first. Also the count of
// a text search, which counts full-text matches.
#include "core/database/app_database.h"
#include "core/database/tables/movies_table.h"
#include "core/database/tables/series_table.h"
#include "features/playlist/data/queries/catalog_search_terms.h"
#include "features/playlist/data/queries/title_name_index.h"

#include <QSet>

struct TitleSearchFilter {
    qint64 profileId = 0;
    // Empty: every group.
    QString group{};
    QSet<QString> hiddenGroups{};
};

// How one title table is searched: its full-text table, the group column of its statements (qualified by
// the table's name) and the word its log lines use.
struct TitleSearchTable {
    QString table;
    QString fts;
    QString groupColumn;
    QString logLabel;

    static TitleSearchTable movies();
    static TitleSearchTable series();
};

template<typename Table>
class TitleTextCandidates {
public:
    using Row = typename Table::RowType;

    TitleTextCandidates(AppDatabase &db, TitleSearchTable names) : m_db(db), m_names(std::move(names)), m_nameIndex(db, m_names.table) {}

    // None asks for the substring path: the full-text query failed, or found nothing while a substring
    // match exists (an index behind its table).
    QCoro::Task<std::optional<std::vector<Row>>> fromFts(TitleSearchFilter filter, QString text, std::optional<int> limit);
    QCoro::Task<std::vector<Row>> fromLike(TitleSearchFilter filter, QString text, std::optional<int> limit);
    // The candidates of a paged search: substring first for texts that full-text serves badly (one word,
    // short words, numbers), else full text with the substring path as its fallback.
    QCoro::Task<std::vector<Row>> candidates(TitleSearchFilter filter, QString text, CatalogSearchTerms::Window window);
    // Full-text matches (rows, not titles); a name substring count when the full-text query fails.
    QCoro::Task<qint64> count(TitleSearchFilter filter, QString text);

private:
    // The full-text matches, best first; errors reach the caller.
    QCoro::Task<std::vector<Row>> indexed(TitleSearchFilter filter, QString text, std::optional<int> limit);
    // The full-text matches that are not among `known`, in id order.
    QCoro::Task<std::vector<Row>> indexedBeyond(TitleSearchFilter filter, QString text, QList<qint64> known, std::optional<int> limit);
    QString filterSql(const TitleSearchFilter &filter, SqlParams &params) const;
    QCoro::Task<bool> hasLikeCandidates(TitleSearchFilter filter, QString normalized);

    AppDatabase &m_db;
    TitleSearchTable m_names;
    // The substring path scans these names in place of the table's rows.
    TitleNameIndex m_nameIndex;
};

using MovieTextCandidates = TitleTextCandidates<MoviesTable>;
using SeriesTextCandidates = TitleTextCandidates<SeriesTable>;
