#pragma once

// How well a title matches a global search query: a match tier (exact, prefix, a later word, every
// word, substring, none), and the order of candidates by tier, then shorter title, then code points,
// then input position. Pure; texts are compared as their search words (`normalizeSearchWords`), as
// written and with the apostrophes that join words taken out, so "oceans" meets "Ocean's".
#include "core/search/search_normalization.h"
#include "core/utils/parallel_chunks.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <functional>

// Best first; the index is what the ranking compares.
enum class SearchMatchTier { exact, phrasePrefix, orderedTokenMatch, allTokensExact, allTokensPartial, substring, none };

// "SearchMatchTier." and the value's name.
QString searchMatchTierName(SearchMatchTier tier);

template<typename T>
struct RankedSearchCandidate {
    T value{};
    SearchMatchTier tier = SearchMatchTier::none;
    QString normalizedTitle{};
    int index = 0;
    // searchNormalizedLength of the title, worked out once for all the comparisons of a sort.
    qsizetype titleLength = 0;

    int compareTo(const RankedSearchCandidate &other) const;
};

namespace SearchScoring {

// A query already as search words, with what every comparison reads of it worked out once.
struct PreparedQuery {
    explicit PreparedQuery(QString normalized);

    QString text;
    // The query after a word boundary inside a title.
    QString afterBlank;
    QStringList words;
};

// A query as written and with the apostrophes that join its words taken out (`joinApostrophes`).
struct PreparedQueryForms {
    explicit PreparedQueryForms(const QString &query);

    PreparedQuery written;
    PreparedQuery joined;
};

// Both texts already as search words (`normalizeSearchWords`).
SearchMatchTier score(const QString &normalizedQuery, const QString &normalizedTitle);
SearchMatchTier score(const PreparedQuery &query, QStringView normalizedTitle);
// The best tier of the shown title (already as search words) and of the other titles after it; none for
// an empty query.
SearchMatchTier bestTier(const PreparedQuery &query, const QString &normalizedShownTitle, const QStringList &titles);
// The better of the written forms and the joined forms of query and titles.
SearchMatchTier bestTier(const PreparedQueryForms &query, const QString &normalizedShownTitle, const QStringList &titles);
// -1, 0 or 1: tier, then code-point length, then code points, then input position.
int compare(SearchMatchTier tierA, const QString &titleA, qsizetype lengthA, int indexA, SearchMatchTier tierB, const QString &titleB,
            qsizetype lengthB, int indexB);

// One candidate per item (tier `none` included), in item order, its index its position. `titlesOf` gives
// the title shown first, then any other name the item is known by (may be empty): the best tier among them
// ranks the item, the shown title orders equal tiers. It runs on several threads at once.
template<typename T>
QList<RankedSearchCandidate<T>> scoreSearchCandidates(const QList<T> &items, const QString &query,
                                                      const std::function<QStringList(const T &)> &titlesOf);
// The candidates in ranked order (`compareTo`).
template<typename T>
void sortRankedCandidates(QList<RankedSearchCandidate<T>> &candidates);
// scoreSearchCandidates, sorted.
template<typename T>
QList<RankedSearchCandidate<T>> rankSearchCandidates(const QList<T> &items, const QString &query,
                                                     const std::function<QStringList(const T &)> &titlesOf);

} // namespace SearchScoring

template<typename T>
int RankedSearchCandidate<T>::compareTo(const RankedSearchCandidate &other) const
{
    return SearchScoring::compare(tier, normalizedTitle, titleLength, index, other.tier, other.normalizedTitle, other.titleLength, other.index);
}

template<typename T>
QList<RankedSearchCandidate<T>> SearchScoring::scoreSearchCandidates(const QList<T> &items, const QString &query,
                                                                      const std::function<QStringList(const T &)> &titlesOf)
{
    constexpr qsizetype kCandidatesPerChunk = 256;
    const PreparedQueryForms prepared(query);
    QList<RankedSearchCandidate<T>> ranked(items.size());
    RankedSearchCandidate<T> *const cells = ranked.data();
    forEachChunk(items.size(), kCandidatesPerChunk, [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            RankedSearchCandidate<T> &candidate = cells[i];
            candidate.value = items[i];
            const QStringList titles = titlesOf(items[i]);
            candidate.normalizedTitle = normalizeSearchWords(titles.value(0));
            candidate.tier = bestTier(prepared, candidate.normalizedTitle, titles);
            candidate.index = int(i);
            candidate.titleLength = searchNormalizedLength(candidate.normalizedTitle);
        }
    });
    return ranked;
}

template<typename T>
void SearchScoring::sortRankedCandidates(QList<RankedSearchCandidate<T>> &candidates)
{
    std::sort(candidates.begin(), candidates.end(),
              [](const RankedSearchCandidate<T> &a, const RankedSearchCandidate<T> &b) { return a.compareTo(b) < 0; });
}

template<typename T>
QList<RankedSearchCandidate<T>> SearchScoring::rankSearchCandidates(const QList<T> &items, const QString &query,
                                                                     const std::function<QStringList(const T &)> &titlesOf)
{
    QList<RankedSearchCandidate<T>> ranked = scoreSearchCandidates(items, query, titlesOf);
    sortRankedCandidates(ranked);
    return ranked;
}
