#include "features/playlist/data/queries/catalog_search_terms.h"

#include "core/utils/fuzzy_search.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

bool isStopWord(const QString &word)
{
    return FuzzySearchService::tokenize(word, true).isEmpty();
}

bool holdsOnlyIndexCharacters(const QString &word)
{
    return std::all_of(word.cbegin(), word.cend(), [](QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'); });
}

} // namespace

namespace CatalogSearchTerms {

std::optional<QString> buildFtsMatchExpression(const QString &text)
{
    QString normalized = FuzzySearchService::normalize(text);
    normalized.replace(QLatin1Char('-'), QLatin1Char(' '));
    QStringList terms;
    QSet<QString> seen;
    for (const QString &piece : normalized.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (terms.size() == kMaximumTerms)
            break;
        if (seen.contains(piece) || isStopWord(piece) || !holdsOnlyIndexCharacters(piece))
            continue;
        seen.insert(piece);
        terms.append(QLatin1Char('"') + piece + QLatin1String("\"*"));
    }
    if (terms.isEmpty())
        return std::nullopt;
    return terms.join(QLatin1Char(' '));
}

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
    return std::any_of(tokens.cbegin(), tokens.cend(), [](const QString &token) {
        return token.size() <= 2 || std::any_of(token.cbegin(), token.cend(), [](QChar c) { return c.isDigit(); });
    });
}

} // namespace CatalogSearchTerms
