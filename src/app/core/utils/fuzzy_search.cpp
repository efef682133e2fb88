/*
 * Scores how well a candidate text answers a query, word by word. Each query word takes its best
 * score over the candidate's words: equal, prefix, contained, or close by edit distance. A query
 * word without any counterpart brings the whole score to 0; otherwise the scores are averaged, and
 * raised when the words also appear in query order. The overloads of scoreWords differ only in how
 * much tokenising is left to do, and end in the one that takes two word lists.
 */
#include "core/utils/fuzzy_search.h"

#include "core/search/search_words.h"
#include "core/utils/text_case.h"

#include <QSet>

#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kExactScore = 1.0;
constexpr double kPrefixScore = 0.9;
constexpr double kContainsScore = 0.7;
constexpr double kSimilarityThreshold = 0.7;
// With this weight and base a similar word scores 0.71 at the threshold and less than 0.8 above
// it, so more than a word that merely contains the query word and less than a prefix.
constexpr double kSimilarityWeight = 0.3;
constexpr double kSimilarityBase = 0.5;
constexpr double kInOrderBonus = 1.2;

const QSet<QString> &stopWords()
{
    static const QSet<QString> words = {
        "le", "la", "les", "l", "un", "une", "des", "du", "de", "au", "aux", "a", "en", "et", "ou", "ne", "ni", "ce", "se", "sa",
        "son", "ses", "the", "an", "of", "in", "on", "at", "to", "for", "is", "it", "and", "or", "not", "no", "by", "as", "be",
    };
    return words;
}

// The best score a similar word earns: below the prefix score.
constexpr double kBestSimilarScore = kSimilarityWeight * 1.0 + kSimilarityBase;

// Whether two words may reach the similarity threshold: the edit distance is at least their difference in
// length, so words of too different lengths never do and their distance is not worked out.
bool maySimilar(const QString &a, const QString &b)
{
    const qsizetype longer = std::max(a.size(), b.size());
    // Lengths 4 and 6 give 1 - 2/6 = 0.67, below 0.7, so the pair is ruled out; 5 and 7 give 0.71
    // and go on to the real distance.
    return longer == 0 || 1.0 - double(std::abs(a.size() - b.size())) / double(longer) >= kSimilarityThreshold;
}

bool isSimilar(const QString &queryWord, const QString &word)
{
    return maySimilar(queryWord, word) && FuzzySearchService::similarity(queryWord, word) >= kSimilarityThreshold;
}

bool nearlyMatches(const QString &queryWord, const QString &word)
{
    return word == queryWord || word.startsWith(queryWord) || word.contains(queryWord) || isSimilar(queryWord, word);
}

// `withSimilarity` false: a word that is not found in the other scores 0 (the caller has a better score).
double tokenScore(const QString &queryWord, const QString &word, bool withSimilarity)
{
    if (word == queryWord)
        return kExactScore;
    if (word.startsWith(queryWord))
        return kPrefixScore;
    if (word.contains(queryWord))
        return kContainsScore;
    if (!withSimilarity || !maySimilar(queryWord, word))
        return 0.0;
    const double s = FuzzySearchService::similarity(queryWord, word);
    return s >= kSimilarityThreshold ? kSimilarityWeight * s + kSimilarityBase : 0.0;
}

// Each query word takes the first near match after the previous one's position, so no candidate
// word serves twice. Taking the earliest leaves the most words for the rest, so no possible order
// is missed.
bool areTokensInOrder(const QStringList &queryWords, const QStringList &words)
{
    qsizetype position = -1;
    for (const QString &queryWord : queryWords) {
        qsizetype found = -1;
        for (qsizetype i = position + 1; i < words.size(); ++i) {
            if (nearlyMatches(queryWord, words[i])) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return false;
        position = found;
    }
    return true;
}

} // namespace

QString FuzzySearchService::normalize(const QString &text)
{
    const QString lower = text.toLower();
    QString out;
    out.reserve(lower.size());
    bool pendingBlank = false;
    for (const QChar ch : lower) {
        const char16_t c = TextCase::foldCommonAccent(ch.unicode());
        if (TextSpaces::isPatternSpace(c)) {
            // White space is only noted here and written before the next kept character, which
            // collapses runs and leaves no blank at either end.
            pendingBlank = true;
            continue;
        }
        // A dropped character leaves a noted blank standing: "a & b" becomes "a b", while "a&b"
        // becomes "ab".
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'))
            continue;
        if (pendingBlank && !out.isEmpty())
            out.append(u' ');
        pendingBlank = false;
        out.append(QChar(c));
    }
    return out;
}

QStringList FuzzySearchService::tokenize(const QString &text, bool filterStopWords)
{
    QStringList words = SearchWords::of(text);
    if (filterStopWords && !std::all_of(words.cbegin(), words.cend(), isStopWord))
        words.removeIf(isStopWord);
    return words;
}

QStringList FuzzySearchService::tokenizeTitle(const QString &text)
{
    return SearchWords::withJoinedForms(text);
}

bool FuzzySearchService::isStopWord(const QString &word)
{
    return stopWords().contains(word);
}

int FuzzySearchService::levenshteinDistance(QStringView a, QStringView b)
{
    if (a.isEmpty())
        return int(b.size());
    if (b.isEmpty())
        return int(a.size());
    // The words a search compares are short: their two rows fit on the stack, and a ranking of thousands
    // of titles allocates nothing for them.
    constexpr qsizetype kStackRow = 64;
    std::array<qint32, 2 * (kStackRow + 1)> stackRows;
    std::vector<qint32> heapRows;
    qint32 *rows = stackRows.data();
    // Only `b` sets the row width; `a` sets the number of rounds and may have any length.
    if (b.size() > kStackRow) {
        heapRows.resize(2 * (std::size_t(b.size()) + 1));
        rows = heapRows.data();
    }
    // Two rows stand in for the whole edit table: `previous` holds the distances from the first i
    // units of `a` to each prefix of `b`, `current` those for one unit more.
    qint32 *previous = rows;
    qint32 *current = rows + b.size() + 1;
    for (qsizetype j = 0; j <= b.size(); ++j)
        previous[j] = qint32(j);
    for (qsizetype i = 0; i < a.size(); ++i) {
        current[0] = qint32(i + 1);
        for (qsizetype j = 0; j < b.size(); ++j) {
            const qint32 substitution = previous[j] + (a[i] == b[j] ? 0 : 1);
            // The cheapest of dropping a[i], inserting b[j], and keeping or replacing the unit.
            current[j + 1] = std::min({previous[j + 1] + 1, current[j] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The last swap moved the finished row into `previous`.
    return previous[b.size()];
}

double FuzzySearchService::similarity(QStringView a, QStringView b)
{
    if (a.isEmpty() && b.isEmpty())
        return 1.0;
    if (a.isEmpty() || b.isEmpty())
        return 0.0;
    // Both words have units here, so the divisor is at least 1. One replaced letter in a word of
    // six gives 1 - 1/6 = 0.83.
    return 1.0 - double(levenshteinDistance(a, b)) / double(std::max(a.size(), b.size()));
}

double FuzzySearchService::calculateMatchScore(const QString &query, const QString &candidate)
{
    return scoreWords(tokenize(query, true), candidate);
}

double FuzzySearchService::scoreWords(const QStringList &queryWords, const QString &candidate)
{
    return scoreWords(queryWords, tokenizeTitle(candidate));
}

double FuzzySearchService::scoreWords(const QStringList &queryWords, const QStringList &words)
{
    if (queryWords.isEmpty() || words.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (const QString &queryWord : queryWords) {
        double best = 0.0;
        // An exact match ends the scan. Once the best reaches kBestSimilarScore, no similar word
        // can beat it, so the edit distance is no longer worked out.
        for (qsizetype i = 0; i < words.size() && best < kExactScore; ++i)
            best = std::max(best, tokenScore(queryWord, words[i], best < kBestSimilarScore));
        // A word scores either 0 or at least 0.7, so this is reached only when nothing matched.
        if (best < kMinimumScore)
            return 0.0;
        sum += best;
    }
    const double average = sum / double(queryWords.size());
    // Scores of 1.0 and 0.7 average 0.85; in order, 0.85 × 1.2 = 1.02 is capped at 1.
    return areTokensInOrder(queryWords, words) ? std::min(1.0, average * kInOrderBonus) : average;
}
