/*
 * Reads the width fractions of bars 0 to 7, where bar 4 must match bar 0 (0.72).
 */
#include "shared/widgets/feedback/skeleton_rules.h"

#include <gtest/gtest.h>

TEST(SkeletonRules, CategoryBarsRepeatTheirWidthsEveryFourBars)
{
    QList<double> widths;
    for (int bar = 0; bar < 8; ++bar)
        widths << SkeletonRules::categoryBarFraction(bar);
    EXPECT_EQ(widths, (QList<double>{0.72, 0.58, 0.84, 0.66, 0.72, 0.58, 0.84, 0.66}));
}
