#pragma once

// What the series tab does to a page of rows beyond the category rules it shares with the movies tab:
// rows of hidden categories leave it, and a search lists each series once across its pages.
#include "core/database/tables/series_table.h"

#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace SeriesTabRules {

// Rows whose category, trimmed and in lower case, is a hidden one leave the page.
std::vector<SeriesData> withoutHidden(std::vector<SeriesData> rows, const QSet<QString> &hidden);
// A TMDB id as searches compare it: a positive integer as its decimal text, else the first run of two or
// more digits that reads as one, else the id lower-cased; empty for none.
QString normalizedTmdbId(const std::optional<QString> &tmdbId);
// "tmdb:<id>", else "id:<row id>".
QString searchKey(const SeriesData &row);
// Keeps the first row of each key, within the page and after the keys already listed (which it extends).
std::vector<SeriesData> withoutRepeats(const std::vector<SeriesData> &rows, QSet<QString> &listed);

} // namespace SeriesTabRules
