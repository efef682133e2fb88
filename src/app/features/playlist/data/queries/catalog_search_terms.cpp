/*
 * Turns typed text into an FTS5 expression and sizes the candidate sets of a search. The
 * expression is built word by word: stop words go first, then each remaining word becomes a term,
 * and distinct terms are joined. The window limits and the LIKE preference are computed
 * independently of it, from the paging values and the tokens.
 */
#include "features/playlist/data/queries/catalog_search_terms.h"

#include "core/search/search_words.h"
#include "core/utils/fuzzy_search.h"

#include <QStringList>

#include <algorithm>

namespace CatalogSearchTerms {

namespace {

// The quotes keep a word such as NEAR from being read as an operator; the star must stand outside
// them to mean a prefix. The word is inserted unescaped, so it must hold no double quote.
QString prefixTerm(const QString &word)
{
    return QLatin1Char('"') + word + QLatin1String("\"*");
}

// Stop words dropped unless nothing else is left.
QStringList withoutStopWords(QStringList words)
{
    if (!std::all_of(words.cbegin(), words.cend(), FuzzySearchService::isStopWord))
        words.removeIf(FuzzySearchService::isStopWord);
    return words;
}

// A word that apostrophes join matches in either form: ("oceans"* OR ("ocean"* AND "s"*)).
QString termOf(const SearchWords::TypedWord &typed)
{
    if (typed.parts.isEmpty())
        return prefixTerm(typed.word);
    QStringList parts;
    for (const QString &part : withoutStopWords(typed.parts))
        parts.append(prefixTerm(part));
    const QString split = parts.size() == 1 ? parts.front() : QLatin1Char('(') + parts.join(QLatin1String(" AND ")) + QLatin1Char(')');
    return QLatin1Char('(') + prefixTerm(typed.word) + QLatin1String(" OR ") + split + QLatin1Char(')');
}

} // namespace

std::optional<QString> buildFtsMatchExpression(const QString &text)
{
    QList<SearchWords::TypedWord> words = SearchWords::typed(text);
    const auto isStopWord = [](const SearchWords::TypedWord &typed) {
        // A word with parts is never dropped here; termOf filters its parts instead.
        return typed.parts.isEmpty() && FuzzySearchService::isStopWord(typed.word);
    };
    if (!std::all_of(words.cbegin(), words.cend(), isStopWord))
        words.removeIf(isStopWord);
    QStringList terms;
    for (const SearchWords::TypedWord &word : std::as_const(words)) {
        // Repeats are not appended, so the cap counts distinct terms.
        if (terms.size() == kMaximumTerms)
            break;
        const QString term = termOf(word);
        if (!terms.contains(term))
            terms.append(term);
    }
    if (terms.isEmpty())
        return std::nullopt;
    // An explicit AND: the index reads no implicit one beside a bracket.
    return terms.join(QLatin1String(" AND "));
}

// Limit 30 at offset 60 gives window 90 and 180 for both limits. Limit 10 at offset 0 gives window
// 10, candidates 20 raised to 40, and a LIKE limit of 120.
Window Window::of(int limit, int offset)
{
    Window window;
    if (limit <= 0)
        return window;
    window.window = limit + offset;
    window.candidateLimit = std::clamp(2 * *window.window, kCandidateMinimum, kCandidateMaximum);
    window.likeLimit = std::clamp(*window.candidateLimit, kLikeMinimum, kLikeMaximum);
    return window;
}

bool prefersLikeCandidates(const QString &text)
{
    const QStringList tokens = FuzzySearchService::tokenize(text, true);
    if (tokens.isEmpty())
        return false;
    if (tokens.size() == 1)
        return true;
    // Tokens "rocky" and "2" give true, "star" and "wars" false.
    return std::any_of(tokens.cbegin(), tokens.cend(), [](const QString &token) {
        return token.size() <= 2 || std::any_of(token.cbegin(), token.cend(), [](QChar c) { return c.isDigit(); });
    });
}

} // namespace CatalogSearchTerms
