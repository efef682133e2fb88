#pragma once

// Fuzzy matching of search words: the ranking of the fuzzy fallbacks of channel, movie and series search;
// also a narrow ASCII form of texts for substring matches and the keys that de-duplicate movie results.
#include "core/utils/text_spaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <optional>

template<typename T>
struct SearchMatch {
    T item;
    double score;
};

class FuzzySearchService {
public:
    FuzzySearchService() = delete;

    static constexpr double kMinimumScore = 0.3;

    // Lower-cased, common Latin accents folded, everything but a–z, 0–9, white space and "-" dropped,
    // white space collapsed and trimmed.
    static QString normalize(const QString &text);
    // The text's search words (SearchWords::of); `filterStopWords` drops the stop words unless nothing
    // else is left ("La Une" keeps both words).
    static QStringList tokenize(const QString &text, bool filterStopWords = false);
    // The words of a title a query is matched against, with the forms its apostrophes join
    // (SearchWords::withJoinedForms).
    static QStringList tokenizeTitle(const QString &text);
    // One folded search word.
    static bool isStopWord(const QString &word);
    // 1 − edit distance / longer length; 1 for two empty words, 0 when only one is empty.
    static double similarity(QStringView a, QStringView b);
    // Levenshtein distance over UTF-16 code units.
    static int levenshteinDistance(QStringView a, QStringView b);
    // 0 to 1: every query word must match some candidate word; words found in order earn a bonus.
    static double calculateMatchScore(const QString &query, const QString &candidate);

    // The items that score at least kMinimumScore, best first (equal scores keep the input order).
    template<typename T, typename TextOf>
    static QList<SearchMatch<T>> search(const QString &query, const QList<T> &items, TextOf textOf,
                                        std::optional<qsizetype> maxResults = std::nullopt)
    {
        QList<SearchMatch<T>> matches;
        if (TextSpaces::trimmedView(query).isEmpty())
            return matches;
        const QStringList queryWords = tokenize(query, true);
        for (const T &item : items) {
            const double score = scoreWords(queryWords, textOf(item));
            if (score >= kMinimumScore)
                matches.append({item, score});
        }
        std::stable_sort(matches.begin(), matches.end(),
                         [](const SearchMatch<T> &a, const SearchMatch<T> &b) { return a.score > b.score; });
        if (maxResults && *maxResults < matches.size())
            matches.resize(*maxResults);
        return matches;
    }

    // `calculateMatchScore` for query words tokenised once already (`tokenize(query, true)`).
    static double scoreWords(const QStringList &queryWords, const QString &candidate);
    // The same over the candidate's words (`tokenizeTitle(candidate)`); the words of "a b" are those of
    // "a" then those of "b", so texts that repeat (group names) can be split once.
    static double scoreWords(const QStringList &queryWords, const QStringList &candidateWords);
};
