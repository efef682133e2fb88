/*
 * Reduces each movie to a normalized TMDB id, a folded title key and a year, and uses them to drop
 * repeated titles from a search result. Items with an id are grouped by it; items without one are
 * dropped when an item with an id has the same title key and a fitting year. The index of titles
 * and years must therefore be complete before the first item is judged. keptPositions does this
 * for a whole list, while the index builder and its matching test offer the same rule separately.
 */
#include "features/playlist/data/queries/movie_search_dedupe.h"

#include "core/utils/fuzzy_search.h"
#include "core/utils/parallel_chunks.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"
#include "domain/catalog/catalog_keys.h"
#include "shared/utils/described_version.h"

namespace {

constexpr qsizetype kShortestTitleKey = 3;

// QChar::isDigit would also accept the digits of other scripts, which cannot form a 19xx or 20xx
// here.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The first 19xx or 20xx with no digit right before or after it. A search reads the year of thousands of
// names, so this is a scan rather than a pattern.
std::optional<int> standingAloneYear(QStringView name)
{
    for (qsizetype i = 0; i + 4 <= name.size(); ++i) {
        const bool century = (name[i] == u'1' && name[i + 1] == u'9') || (name[i] == u'2' && name[i + 1] == u'0');
        // The edge tests come before the neighbour reads, so nothing outside the name is read.
        // "Blade Runner 2049" gives 2049, while "12019" gives none because a digit stands before
        // 2019.
        if (century && isAsciiDigit(name[i + 2]) && isAsciiDigit(name[i + 3]) && (i == 0 || !isAsciiDigit(name[i - 1]))
            && (i + 4 == name.size() || !isAsciiDigit(name[i + 4])))
            return name.mid(i, 4).toInt();
    }
    return std::nullopt;
}

std::optional<QString> validTmdbId(const std::optional<QString> &tmdbId)
{
    return tmdbId ? CatalogKeys::normalizeTmdbId(*tmdbId) : std::nullopt;
}

std::optional<QString> titleKeyOf(const QString &name, const QString &group, const std::optional<QString> &tmdbTitle)
{
    const QString trimmedTmdbTitle = TextSpaces::trimmed(tmdbTitle.value_or(QString()));
    const QString title = trimmedTmdbTitle.isEmpty() ? StringCleaner::cleanDisplayTitle(name, group) : trimmedTmdbTitle;
    const QString normalized = FuzzySearchService::normalize(title);
    QString key;
    bool pendingBlank = false;
    for (const QChar c : normalized) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            // A blank is written only once another kept character follows, so runs shrink to one
            // and none stands at either end: "spider-man  2" becomes "spider man 2".
            if (pendingBlank && !key.isEmpty())
                key += QLatin1Char(' ');
            pendingBlank = false;
            key += c;
        } else {
            pendingBlank = true;
        }
    }
    // A key as short as "up" is given up, so such a title is never dropped by title and year.
    if (key.size() < kShortestTitleKey)
        return std::nullopt;
    return key;
}

std::optional<int> yearOf(const QString &name, const std::optional<QString> &releaseDate)
{
    const QString release = TextSpaces::trimmed(releaseDate.value_or(QString()));
    // "1999-03-31" gives 1999. "31.03.1999" starts with "31.0", which is no integer, so the year
    // is then looked for in the name.
    if (release.size() > 3) {
        bool ok = false;
        const int value = release.left(4).toInt(&ok);
        if (ok)
            return value;
    }
    return standingAloneYear(name);
}

} // namespace

namespace MovieSearchDedupe {

namespace {

// An indexed item without a year matches any year. An item without a year matches only such an
// entry: against the years {1999} it stays, as does one from 2005.
bool matches(const std::optional<QString> &titleKey, std::optional<int> year, const TitleYearIndex &index)
{
    if (!titleKey)
        return false;
    const auto entry = index.constFind(*titleKey);
    if (entry == index.cend())
        return false;
    if (year && entry->contains(*year))
        return true;
    return entry->contains(kMissingYear);
}

} // namespace

std::optional<QString> titleKey(const MovieItem &item)
{
    return titleKeyOf(item.name, item.group, item.tmdbTitle);
}

std::optional<int> year(const MovieItem &item)
{
    return yearOf(item.name, item.releaseDate);
}

TitleYearIndex buildEnrichedTitleYearIndex(const QList<MovieItem> &items)
{
    TitleYearIndex index;
    for (const MovieItem &item : items) {
        if (!validTmdbId(item.tmdbId))
            continue;
        if (const std::optional<QString> key = titleKey(item))
            index[*key].insert(year(item).value_or(kMissingYear));
    }
    return index;
}

bool matchesEnrichedTitleYear(const MovieItem &item, const TitleYearIndex &index)
{
    return matches(titleKey(item), year(item), index);
}

QList<int> keptPositions(qsizetype count, const std::function<Fields(qsizetype)> &fieldsAt)
{
    // Each item's keys are worked out once, on every core.
    constexpr qsizetype kItemsPerChunk = 256;
    struct Keys {
        qint64 rowId = 0;
        std::optional<QString> tmdbId;
        std::optional<QString> titleKey;
        std::optional<int> year;
    };
    // Sized in advance so that each chunk writes to slots of its own, without a lock and without
    // the vector moving.
    std::vector<Keys> keys(static_cast<size_t>(count));
    forEachChunk(count, kItemsPerChunk, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            // Fields holds references, so fieldsAt must refer to data that outlives its call; the
            // keys take what they need within this step.
            const Fields fields = fieldsAt(i);
            keys[size_t(i)] = Keys{fields.rowId, validTmdbId(fields.tmdbId), titleKeyOf(fields.name, fields.group, fields.tmdbTitle),
                                   yearOf(fields.name, fields.releaseDate)};
        }
    });
    TitleYearIndex index;
    QHash<QString, int> described;
    for (qsizetype i = 0; i < count; ++i) {
        const Keys &key = keys[size_t(i)];
        if (key.tmdbId && key.titleKey)
            index[*key.titleKey].insert(key.year.value_or(kMissingYear));
        if (key.tmdbId) {
            const auto kept = described.constFind(*key.tmdbId);
            // Holds the position of the version to show: the first one seen, until a later one is
            // ranked before it by describedBefore.
            if (kept == described.cend() || DescribedVersion::describedBefore(key.rowId, keys[size_t(*kept)].rowId))
                described.insert(*key.tmdbId, int(i));
        }
    }
    QList<int> kept;
    QSet<QString> keptIds;
    // A second pass, because an item without an id may stand before the item with an id that
    // covers it.
    for (qsizetype i = 0; i < count; ++i) {
        const Keys &key = keys[size_t(i)];
        if (key.tmdbId) {
            if (!keptIds.contains(*key.tmdbId)) {
                keptIds.insert(*key.tmdbId);
                // The first occurrence sets the place and the described version fills it, so
                // positions need not rise: versions at 0 and 3 with 3 described give 3 first.
                kept.append(described.value(*key.tmdbId));
            }
        } else if (!matches(key.titleKey, key.year, index)) {
            // Items without an id are compared only with the index, not with each other, so two of
            // them with the same title both stay.
            kept.append(int(i));
        }
    }
    return kept;
}

} // namespace MovieSearchDedupe
