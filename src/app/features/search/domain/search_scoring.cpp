/*
 * Grades how well a title matches a query and orders graded candidates. A query is prepared once,
 * in its written and its joined form; bestTier runs score over an item's titles in both forms and
 * keeps the best tier, and compare settles the order of two candidates. A lower enum value is a
 * better match, so the best of several tiers is their minimum.
 */
#include "features/search/domain/search_scoring.h"

#include "core/search/search_normalization.h"

#include <QStringList>

#include <algorithm>

namespace {

// Whether `word` (without blanks) is one of the blank-separated words of `title`.
bool hasWord(QStringView title, QStringView word)
{
    // Searching on from at + 1 keeps a hit inside a longer word from hiding a whole word later:
    // for "art" in "cart art", the hit at 1 follows a "c" and fails, the one at 5 passes.
    for (qsizetype at = title.indexOf(word); at >= 0; at = title.indexOf(word, at + 1)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || title[at - 1] == u' ') && (end == title.size() || title[end] == u' '))
            return true;
    }
    return false;
}

// Every query word equal to (or, for `partial`, inside) some title word; order and repetition aside. A
// query word holds no blank, so it lies inside a title word wherever the title contains it.
bool everyWordFound(const QStringList &queryWords, QStringView title, bool partial)
{
    return std::all_of(queryWords.cbegin(), queryWords.cend(),
                       [&](const QString &queryWord) { return partial ? title.contains(queryWord) : hasWord(title, queryWord); });
}

} // namespace

QString searchMatchTierName(SearchMatchTier tier)
{
    // The names stand in the order of the enum, whose value is the index; a new tier needs its
    // name at the same place.
    static const char *const names[] = {"exact", "phrasePrefix", "orderedTokenMatch", "allTokensExact", "allTokensPartial", "substring", "none"};
    return QStringLiteral("SearchMatchTier.") + QLatin1String(names[int(tier)]);
}

namespace SearchScoring {

// afterBlank and words read text, not the parameter that was moved from, so text must stay the
// first member declared.
PreparedQuery::PreparedQuery(QString normalized)
    : text(std::move(normalized))
    , afterBlank(QLatin1Char(' ') + text)
    , words(text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
{
}

PreparedQueryForms::PreparedQueryForms(const QString &query)
    : written(normalizeSearchWords(query))
    , joined(normalizeSearchWords(joinApostrophes(query)))
{
}

SearchMatchTier score(const QString &normalizedQuery, const QString &normalizedTitle)
{
    return score(PreparedQuery(normalizedQuery), normalizedTitle);
}

// The tests run from best to worst and the first hit decides. For "star wars": "star wars story"
// is phrasePrefix, "the star wars story" orderedTokenMatch, "wars of the star" allTokensExact and
// "starship wars" allTokensPartial.
SearchMatchTier score(const PreparedQuery &query, QStringView t)
{
    const QString &q = query.text;
    if (t == q)
        return SearchMatchTier::exact;
    if (t.startsWith(q))
        return SearchMatchTier::phrasePrefix;
    if (t.contains(query.afterBlank))
        return SearchMatchTier::orderedTokenMatch;
    // With a single word, starts of words were caught above, so only a hit inside a word is left:
    // "art" in "cart" is substring.
    if (query.words.size() <= 1)
        return t.contains(q) ? SearchMatchTier::substring : SearchMatchTier::none;
    if (everyWordFound(query.words, t, false))
        return SearchMatchTier::allTokensExact;
    if (everyWordFound(query.words, t, true))
        return SearchMatchTier::allTokensPartial;
    return t.contains(q) ? SearchMatchTier::substring : SearchMatchTier::none;
}

SearchMatchTier bestTier(const PreparedQuery &query, const QString &normalizedShownTitle, const QStringList &titles)
{
    // An empty query is a prefix of any title and would otherwise rank as phrasePrefix.
    if (query.text.isEmpty())
        return SearchMatchTier::none;
    SearchMatchTier best = score(query, normalizedShownTitle);
    // Starts at 1 because titles[0] is the shown title, scored just above in its normalized form.
    for (qsizetype i = 1; i < titles.size() && best != SearchMatchTier::exact; ++i) {
        if (titles[i].isEmpty() || titles[i] == titles[0])
            continue;
        best = std::min(best, score(query, normalizeSearchWords(titles[i])));
    }
    return best;
}

SearchMatchTier bestTier(const PreparedQueryForms &query, const QString &normalizedShownTitle, const QStringList &titles)
{
    const SearchMatchTier written = bestTier(query.written, normalizedShownTitle, titles);
    if (written == SearchMatchTier::exact)
        return written;
    const bool titlesJoin = std::any_of(titles.cbegin(), titles.cend(), [](const QString &title) { return holdsSearchApostrophe(title); });
    // When joining changes neither the query nor a title, a second pass would give the same tier.
    if (!titlesJoin && query.joined.text == query.written.text)
        return written;
    QStringList joinedTitles;
    joinedTitles.reserve(titles.size());
    for (const QString &title : titles)
        joinedTitles.append(joinApostrophes(title));
    // The shown title is normalized again from its joined form; value(0) gives an empty string for
    // an empty list.
    return std::min(written, bestTier(query.joined, normalizeSearchWords(joinedTitles.value(0)), joinedTitles));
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
    // The position breaks the last tie, so candidates with distinct indexes never compare equal
    // and the unstable std::sort still gives one fixed order.
    return indexA == indexB ? 0 : (indexA < indexB ? -1 : 1);
}

} // namespace SearchScoring
