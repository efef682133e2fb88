/*
 * Picks the view of the results area by testing query and search state in a fixed order, and
 * formats rail titles.
 */
#include "features/search/presentation/search_results_view_rules.h"

#include "core/search/search_policy.h"

namespace SearchResultsViewRules {

SearchResultsViewKind choose(const QString &query, const SearchState &state)
{
    if (!SearchPolicy::isMeaningful(query))
        return SearchResultsViewKind::landing;
    if (!state.results && state.isLoading)
        return SearchResultsViewKind::loading;
    if (state.results && state.results->totalCount() == 0 && !state.isLoading)
        return SearchResultsViewKind::empty;
    // Tested before the failure, so 5 earlier hits stay on screen when a newer search fails.
    if (state.results && state.results->totalCount() > 0)
        return SearchResultsViewKind::results;
    if (!state.results && state.failure)
        return SearchResultsViewKind::failure;
    // Reached when an earlier search found nothing and a new one is loading, or when there are no
    // results, loading or failure.
    return state.isLoading ? SearchResultsViewKind::loading : SearchResultsViewKind::empty;
}

QString sectionTitle(const QString &section, int count, bool tvMode)
{
    return tvMode ? QStringLiteral("%1 · %2").arg(section).arg(count) : QStringLiteral("%1 (%2)").arg(section).arg(count);
}

} // namespace SearchResultsViewRules
