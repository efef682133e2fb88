#pragma once

// Of the versions of one title (its rows under one TMDB id: one per source or quality), the one every
// screen describes and opens: the one the catalogue stored first, the lowest row id. The movies and
// series grids and the home's rails pick it in their queries (describedRowSql), the searches and the
// home's popular rails pick it by this rule, so that one title shows one face (rating, genres, running
// time) wherever it is listed.
#include <QString>

namespace DescribedVersion {

// Whether the version of row `rowId` is the one described rather than that of `otherRowId`.
inline bool describedBefore(qint64 rowId, qint64 otherRowId)
{
    return rowId < otherRowId;
}

// The SQL condition that the row `row` (a table name or alias) of `table` stands for its title: it has
// no TMDB id in `tmdbColumn`, or it is the described version among the rows of its id that `scope`
// leaves (conditions on the alias `d`, each led by " AND").
inline QString describedRowSql(const QString &table, const QString &row, const QString &tmdbColumn, const QString &scope)
{
    return QStringLiteral("(NULLIF(%1.%3, '') IS NULL OR %1.id = (SELECT MIN(d.id) FROM %2 d WHERE d.%3 = %1.%3%4))").arg(row, table, tmdbColumn, scope);
}

} // namespace DescribedVersion
