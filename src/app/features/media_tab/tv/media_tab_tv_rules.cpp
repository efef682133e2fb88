/*
 * Pure decisions for the television tab, taken from plain values with no view or provider at hand.
 */
#include "features/media_tab/tv/media_tab_tv_rules.h"

#include "core/utils/sensitive_category_policy.h"

namespace MediaTabTvRules {

QStringList categoryNames(const QStringList &names, std::optional<bool> hasOwnOrder, bool sensitiveLocked)
{
    const QStringList placed = hasOwnOrder ? placeSensitiveCategoriesLast(names, *hasOwnOrder) : names;
    return sensitiveLocked ? redactSensitiveCategoryNames(placed) : placed;
}

bool trapsGridDown(const GridDownInput &input)
{
    if (!input.loadingNextPage || !input.focusInGrid)
        return false;
    if (!input.extentBelow)
        return true;
    // With 200 wide posters and gaps of 20 the limit is 300 + 40 = 340, itself included.
    return *input.extentBelow <= 1.5 * input.posterWidth + 2 * input.deviceGap;
}

bool isAtLeftEdge(std::optional<double> focusedLeftInGrid, double focusedWidth)
{
    // At width 200, a left edge of 20 counts and 220 does not.
    return !focusedLeftInGrid || *focusedLeftInGrid < focusedWidth;
}

} // namespace MediaTabTvRules
