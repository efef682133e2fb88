/*
 * Turns names into distinct tokens and uses them for two decisions: which single word anchors the
 * search, and whether a candidate shares enough with the title to be probed. Both work on the same
 * token list, so a short word dropped there weighs only in the final similarity, which compares
 * the whole normalized names.
 */
#include "features/playlist/data/queries/series_variant_discovery.h"

#include "core/utils/fuzzy_search.h"

#include <QSet>

namespace {

constexpr qsizetype kShortestWord = 3;
constexpr double kSimilarNames = 0.62;

bool readsAsInteger(const QString &token)
{
    bool ok = false;
    token.toLongLong(&ok);
    return ok;
}

} // namespace

QStringList seriesVariantDiscoveryTokens(const QString &title)
{
    QStringList tokens;
    for (const QString &token : FuzzySearchService::tokenize(title, true)) {
        if ((token.size() >= kShortestWord || readsAsInteger(token)) && !tokens.contains(token))
            tokens.append(token);
    }
    return tokens;
}

std::optional<QString> resolveSeriesVariantDiscoveryAnchor(const QString &title)
{
    std::optional<QString> anchor;
    for (const QString &token : seriesVariantDiscoveryTokens(title)) {
        // A number qualifies as well once it has three digits, so "1923" can be the anchor while
        // "24" cannot.
        if (token.size() >= kShortestWord && (!anchor || token.size() > anchor->size()))
            anchor = token;
    }
    return anchor;
}

bool shouldProbeSeriesVariantCandidate(const QString &candidateName, const QString &title)
{
    const QStringList titleTokens = seriesVariantDiscoveryTokens(title);
    const QStringList candidateTokens = seriesVariantDiscoveryTokens(candidateName);
    if (titleTokens.isEmpty() || candidateTokens.isEmpty())
        return false;
    const QSet<QString> candidates(candidateTokens.cbegin(), candidateTokens.cend());
    int shared = 0;
    bool sharesAWord = false;
    for (const QString &token : titleTokens) {
        if (candidates.contains(token)) {
            ++shared;
            sharesAWord = sharesAWord || !readsAsInteger(token);
        }
    }
    // Numbers alone do not decide: names sharing only "2" and "2020" go on to the similarity test,
    // while sharing "dark" and "2" is enough.
    if (shared >= 2 && sharesAWord)
        return true;
    return FuzzySearchService::similarity(FuzzySearchService::normalize(title), FuzzySearchService::normalize(candidateName)) >= kSimilarNames;
}
