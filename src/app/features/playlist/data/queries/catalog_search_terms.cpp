#include "features/playlist/data/queries/catalog_search_terms.h"

#include "core/utils/fuzzy_search.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace CatalogSearchTerms {

std::optional<QString> buildFtsMatchExpression(const QString &text)
{
    QStringList terms;
    QSet<QString> seen;
    for (const QString &word : FuzzySearchService::tokenize(text, true)) {
        if (terms.size() == kMaximumTerms)
            break;
        if (seen.contains(word))
            continue;
        seen.insert(word);
        terms.append(QLatin1Char('"') + word + QLatin1String("\"*"));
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
