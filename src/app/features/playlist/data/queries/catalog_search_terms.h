#pragma once

// What a text search of the catalogue makes of the user's text before any statement runs: the FTS5
// match expression, the window of a paged request and the candidate limits that bound the ranking.
#include <QString>

#include <optional>

namespace CatalogSearchTerms {

inline constexpr int kCandidateMinimum = 40;
inline constexpr int kCandidateMaximum = 240;
inline constexpr int kLikeMinimum = 120;
inline constexpr int kLikeMaximum = 360;
// More words than this add nothing a user could mean and only slow the index down.
inline constexpr int kMaximumTerms = 16;

// The text's search words as the index splits and folds them (stop words dropped unless only stop words
// are left, repeats dropped), each a quoted prefix term, all of which must match: "Canal+ Sport-HD" gives
// "canal"* AND "sport"* AND "hd"*. A word that apostrophes join matches in either form: "ocean's" gives
// ("oceans"* OR ("ocean"* AND "s"*)), and the index holds "oceans" for "Ocean's" too. Quotes, operators, column filters, "*" and brackets typed by
// the user separate words; "NEAR" is a quoted word. None when the text holds no word.
std::optional<QString> buildFtsMatchExpression(const QString &text);

struct Window {
    // limit + offset; none for an unlimited request (limit 0 or less).
    std::optional<int> window;
    // 2 × window clamped to 40..240.
    std::optional<int> candidateLimit;
    // The candidate limit clamped to 120..360.
    std::optional<int> likeLimit;

    static Window of(int limit, int offset);
};

// Whether a movie or series search reads its candidates with LIKE first: one word, or several of which
// one is short (2 characters or fewer) or holds a digit.
bool prefersLikeCandidates(const QString &text);

} // namespace CatalogSearchTerms
