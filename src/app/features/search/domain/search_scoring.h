#pragma once

// How well a title matches a global search query: a match tier (exact, prefix, a later word, every
// word, substring, none), and the order of candidates by tier, then shorter title, then code points,
// then input position. Pure; texts are compared in their search normal form.
#include "core/search/search_normalization.h"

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
    T value;
    SearchMatchTier tier = SearchMatchTier::none;
    QString normalizedTitle;
    int index = 0;

    int compareTo(const RankedSearchCandidate &other) const;
};

namespace SearchScoring {

// Both texts already in search normal form (`normalizeSearchText`).
SearchMatchTier score(const QString &normalizedQuery, const QString &normalizedTitle);
// -1, 0 or 1: tier, then code-point length, then code points, then input position.
int compare(SearchMatchTier tierA, const QString &titleA, int indexA, SearchMatchTier tierB, const QString &titleB, int indexB);

// One candidate per item (tier `none` included), sorted.
template<typename T>
QList<RankedSearchCandidate<T>> rankSearchCandidates(const QList<T> &items, const QString &query, const std::function<QString(const T &)> &titleOf);

} // namespace SearchScoring

template<typename T>
int RankedSearchCandidate<T>::compareTo(const RankedSearchCandidate &other) const
{
    return SearchScoring::compare(tier, normalizedTitle, index, other.tier, other.normalizedTitle, other.index);
}

template<typename T>
QList<RankedSearchCandidate<T>> SearchScoring::rankSearchCandidates(const QList<T> &items, const QString &query,
                                                                     const std::function<QString(const T &)> &titleOf)
{
    const QString normalizedQuery = normalizeSearchText(query);
    QList<RankedSearchCandidate<T>> ranked;
    ranked.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        QString title = normalizeSearchText(titleOf(items[i]));
        const SearchMatchTier tier = normalizedQuery.isEmpty() ? SearchMatchTier::none : score(normalizedQuery, title);
        ranked.append(RankedSearchCandidate<T>{items[i], tier, std::move(title), i});
    }
    std::sort(ranked.begin(), ranked.end(), [](const RankedSearchCandidate<T> &a, const RankedSearchCandidate<T> &b) { return a.compareTo(b) < 0; });
    return ranked;
}
