/*
 * Stateless measures for loading placeholders, chosen by bar index or layout.
 */
#include "shared/widgets/feedback/skeleton_rules.h"

#include <array>

SkeletonRules *SkeletonRules::create(QQmlEngine *, QJSEngine *)
{
    return new SkeletonRules;
}

double SkeletonRules::categoryBarFraction(int index)
{
    constexpr std::array<double, 4> kFractions{0.72, 0.58, 0.84, 0.66};
    // The remainder keeps the sign of a negative index: -1 becomes 3, so 0.66.
    return kFractions[static_cast<std::size_t>(((index % 4) + 4) % 4)];
}

double SkeletonRules::gridSpacing(bool phoneLayout, bool desktop)
{
    return phoneLayout ? 12 : (desktop ? 24 : 20);
}
