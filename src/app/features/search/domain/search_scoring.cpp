#include "features/search/domain/search_scoring.h"

#include "core/search/search_normalization.h"

#include <QStringList>

#include <algorithm>

namespace {

// Every query word equal to (or, for `partial`, inside) some title word; order and repetition aside.
bool everyWordFound(const QStringList &queryWords, const QStringList &titleWords, bool partial)
{
    return std::all_of(queryWords.cbegin(), queryWords.cend(), [&](const QString &queryWord) {
        return std::any_of(titleWords.cbegin(), titleWords.cend(),
                           [&](const QString &titleWord) { return partial ? titleWord.contains(queryWord) : titleWord == queryWord; });
    });
}

} // namespace

QString searchMatchTierName(SearchMatchTier tier)
{
    static const char *const names[] = {"exact", "phrasePrefix", "orderedTokenMatch", "allTokensExact", "allTokensPartial", "substring", "none"};
    return QStringLiteral("SearchMatchTier.") + QLatin1String(names[int(tier)]);
}

namespace SearchScoring {

SearchMatchTier score(const QString &q, const QString &t)
{
    if (t == q)
        return SearchMatchTier::exact;
    if (t.startsWith(q))
        return SearchMatchTier::phrasePrefix;
    if (t.contains(QLatin1Char(' ') + q))
        return SearchMatchTier::orderedTokenMatch;
    const QStringList queryWords = q.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (queryWords.size() <= 1)
        return t.contains(q) ? SearchMatchTier::substring : SearchMatchTier::none;
    const QStringList titleWords = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (everyWordFound(queryWords, titleWords, false))
        return SearchMatchTier::allTokensExact;
    if (everyWordFound(queryWords, titleWords, true))
        return SearchMatchTier::allTokensPartial;
    return t.contains(q) ? SearchMatchTier::substring : SearchMatchTier::none;
}

SearchMatchTier bestTier(const QString &normalizedQuery, const QString &normalizedShownTitle, const QStringList &titles)
{
    if (normalizedQuery.isEmpty())
        return SearchMatchTier::none;
    SearchMatchTier best = score(normalizedQuery, normalizedShownTitle);
    for (qsizetype i = 1; i < titles.size() && best != SearchMatchTier::exact; ++i) {
        if (titles[i].isEmpty() || titles[i] == titles[0])
            continue;
        best = std::min(best, score(normalizedQuery, normalizeSearchWords(titles[i])));
    }
    return best;
}

int compare(SearchMatchTier tierA, const QString &titleA, qsizetype lengthA, int indexA, SearchMatchTier tierB, const QString &titleB,
            qsizetype lengthB, int indexB)
{
    if (tierA != tierB)
        return int(tierA) < int(tierB) ? -1 : 1;
    if (lengthA != lengthB)
        return lengthA < lengthB ? -1 : 1;
    if (const int byText = compareSearchNormalized(titleA, titleB); byText != 0)
        return byText;
    return indexA == indexB ? 0 : (indexA < indexB ? -1 : 1);
}

} // namespace SearchScoring
