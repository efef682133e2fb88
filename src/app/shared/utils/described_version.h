#pragma once

// Of the versions of one title (its rows under one TMDB id: one per source or quality), the one every
// screen describes and opens: the one the catalogue stored first, the lowest row id. The movies and
// series grids pick it in their queries, the searches and the home's popular rails and hero pick it by
// this rule, so that one title shows one face (rating, genres, running time) wherever it is listed.
#include <QtGlobal>

namespace DescribedVersion {

// Whether the version of row `rowId` is the one described rather than that of `otherRowId`.
inline bool describedBefore(qint64 rowId, qint64 otherRowId)
{
    return rowId < otherRowId;
}

} // namespace DescribedVersion
