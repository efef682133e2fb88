#include "features/playlist/data/queries/movie_search_dedupe.h"

#include "core/utils/fuzzy_search.h"
#include "core/utils/string_cleaner.h"
#include "core/utils/text_spaces.h"
#include "features/playlist/data/writing/catalog_keys.h"

#include <QRegularExpression>

namespace {

constexpr qsizetype kShortestTitleKey = 3;

std::optional<QString> validTmdbId(const MovieItem &item)
{
    return item.tmdbId ? CatalogKeys::normalizeTmdbId(*item.tmdbId) : std::nullopt;
}

} // namespace

namespace MovieSearchDedupe {

std::optional<QString> titleKey(const MovieItem &item)
{
    const QString tmdbTitle = TextSpaces::trimmed(item.tmdbTitle.value_or(QString()));
    const QString title = tmdbTitle.isEmpty() ? StringCleaner::cleanDisplayTitle(item.name, item.group) : tmdbTitle;
    const QString normalized = FuzzySearchService::normalize(title);
    QString key;
    bool pendingBlank = false;
    for (const QChar c : normalized) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
            if (pendingBlank && !key.isEmpty())
                key += QLatin1Char(' ');
            pendingBlank = false;
            key += c;
        } else {
            pendingBlank = true;
        }
    }
    if (key.size() < kShortestTitleKey)
        return std::nullopt;
    return key;
}

std::optional<int> year(const MovieItem &item)
{
    const QString release = TextSpaces::trimmed(item.releaseDate.value_or(QString()));
    if (release.size() > 3) {
        bool ok = false;
        const int value = release.left(4).toInt(&ok);
        if (ok)
            return value;
    }
    static const QRegularExpression standingAlone(QStringLiteral("(?<![0-9])(19[0-9]{2}|20[0-9]{2})(?![0-9])"));
    const QRegularExpressionMatch match = standingAlone.match(item.name);
    if (match.hasMatch())
        return match.captured(1).toInt();
    return std::nullopt;
}

TitleYearIndex buildEnrichedTitleYearIndex(const QList<MovieItem> &items)
{
    TitleYearIndex index;
    for (const MovieItem &item : items) {
        if (!validTmdbId(item))
            continue;
        if (const std::optional<QString> key = titleKey(item))
            index[*key].insert(year(item).value_or(kMissingYear));
    }
    return index;
}

bool matchesEnrichedTitleYear(const MovieItem &item, const TitleYearIndex &index)
{
    const std::optional<QString> key = titleKey(item);
    if (!key)
        return false;
    const auto entry = index.constFind(*key);
    if (entry == index.cend())
        return false;
    const std::optional<int> itemYear = year(item);
    if (itemYear && entry->contains(*itemYear))
        return true;
    return entry->contains(kMissingYear);
}

QList<MovieItem> deduplicated(const QList<MovieItem> &ranked)
{
    const TitleYearIndex index = buildEnrichedTitleYearIndex(ranked);
    QList<MovieItem> kept;
    QSet<QString> keptIds;
    for (const MovieItem &item : ranked) {
        if (const std::optional<QString> id = validTmdbId(item)) {
            if (!keptIds.contains(*id)) {
                keptIds.insert(*id);
                kept.append(item);
            }
        } else if (!matchesEnrichedTitleYear(item, index)) {
            kept.append(item);
        }
    }
    return kept;
}

} // namespace MovieSearchDedupe
