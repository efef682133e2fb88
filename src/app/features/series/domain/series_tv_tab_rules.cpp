/*
 * Decides the sidebar's category names and when Down stays trapped, from its arguments alone.
 */
#include "features/series/domain/series_tv_tab_rules.h"

#include "core/utils/sensitive_category_policy.h"

namespace SeriesTvTabRules {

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
    // With posters 200 wide and gaps of 20 the limit is 300 + 40 = 340, and exactly 340 still
    // traps.
    return *input.extentBelow <= 1.5 * input.posterWidth + 2 * input.deviceGap;
}

} // namespace SeriesTvTabRules
