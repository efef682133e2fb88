/*
 * Filters pages of series rows by hidden category and by repeated title. Repeats are found through
 * a search key built from the normalised TMDB id, or from the row id when that is empty. The
 * caller owns the set of listed keys and must pass the same one for each page of a search.
 */
#include "domain/series/series_tab_rules.h"

#include "core/utils/text_spaces.h"
#include "domain/movies/movie_category_rules.h"

namespace SeriesTabRules {

std::vector<SeriesData> withoutHidden(std::vector<SeriesData> rows, const QSet<QString> &hidden)
{
    const QSet<QString> normalized = MovieCategoryRules::normalizeHiddenGroups(hidden);
    if (normalized.isEmpty())
        return rows;
    std::erase_if(rows, [&normalized](const SeriesData &row) { return normalized.contains(MovieCategoryRules::normalizeGroup(row.groupTitle)); });
    return rows;
}

QString normalizedTmdbId(const std::optional<QString> &tmdbId)
{
    const QString trimmed = TextSpaces::trimmed(tmdbId.value_or(QString()));
    bool ok = false;
    const qint64 whole = trimmed.toLongLong(&ok);
    // Going through a number drops leading zeros, so "00123" and "123" compare equal.
    if (ok && whole > 0)
        return QString::number(whole);
    for (qsizetype i = 0; i < trimmed.size();) {
        if (trimmed[i] < u'0' || trimmed[i] > u'9') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < trimmed.size() && trimmed[end] >= u'0' && trimmed[end] <= u'9')
            ++end;
        // Single digits are skipped as too weak to be an id: "s2-1399" passes over "2" and gives
        // "1399".
        if (end - i >= 2) {
            const qint64 run = trimmed.mid(i, end - i).toLongLong(&ok);
            // A run that is zero or too large for 64 bits is passed over, and the scan goes on
            // after it.
            if (ok && run > 0)
                return QString::number(run);
        }
        i = end;
    }
    return trimmed.toLower();
}

QString searchKey(const SeriesData &row)
{
    if (const QString tmdb = normalizedTmdbId(row.tmdbId); !tmdb.isEmpty())
        return QStringLiteral("tmdb:") + tmdb;
    // The prefixes keep the two kinds apart, so row id 42 never matches TMDB id 42.
    return QStringLiteral("id:") + QString::number(row.id);
}

std::vector<SeriesData> withoutRepeats(const std::vector<SeriesData> &rows, QSet<QString> &listed)
{
    std::vector<SeriesData> kept;
    for (const SeriesData &row : rows) {
        const QString key = searchKey(row);
        if (listed.contains(key))
            continue;
        // Recorded at once, so a repeat later in the same page is dropped as well as one in a
        // later page.
        listed.insert(key);
        kept.push_back(row);
    }
    return kept;
}

} // namespace SeriesTabRules
