/*
 * Checks the geometry behind TV navigation: which of two rectangles is read first, where a page
 * step lands, and how a return to the top is split into a jump and a glide. The expected results
 * read the four scroll numbers as the current offset first, the largest offset third and the
 * viewport length last.
 */
#include "shared/utils/tv_scroll_navigation.h"

#include <gtest/gtest.h>

TEST(TvScrollNavigation, ReadingOrderIsRowsThenLeftToRight)
{
    // left sits 10 lower than right and is still read first, so tops that differ a little count as
    // one row; below, at 200, is a later row.
    const QRectF left(0, 10, 100, 100), right(200, 0, 100, 100), below(0, 200, 100, 100);
    EXPECT_TRUE(TvScrollNavigation::readsBefore(left, right));
    EXPECT_FALSE(TvScrollNavigation::readsBefore(right, left));
    EXPECT_TRUE(TvScrollNavigation::readsBefore(right, below));
    EXPECT_FALSE(TvScrollNavigation::readsBefore(below, left));
}

TEST(TvScrollNavigation, PageTargetStaysWithinTheListAndStopsAtItsEnd)
{
    EXPECT_EQ(TvScrollNavigation::pageTarget({100, 0, 2000, 600}, true), 700);
    // 1800 + 600 would be 2400, so the step is cut to 2000. Already at the end, the answer is
    // nullopt, not a step of no length.
    EXPECT_EQ(TvScrollNavigation::pageTarget({1800, 0, 2000, 600}, true), 2000);
    EXPECT_EQ(TvScrollNavigation::pageTarget({2000, 0, 2000, 600}, true), std::nullopt);
    EXPECT_EQ(TvScrollNavigation::pageTarget({300, 0, 2000, 600}, false), 0);
    EXPECT_EQ(TvScrollNavigation::pageTarget({0, 0, 2000, 600}, false), std::nullopt);
}

TEST(TvScrollNavigation, FarListsJumpToTwoScreensThenGlide)
{
    // Two viewports of 600 give the jump to 1200; an offset of 900 is nearer than that and only
    // glides.
    const auto far = TvScrollNavigation::scrollToTopPlan({6000, 0, 9000, 600}, true);
    ASSERT_TRUE(far);
    EXPECT_EQ(far->jumpTo, 1200);
    EXPECT_EQ(far->animateTo, 0);
    const auto near = TvScrollNavigation::scrollToTopPlan({900, 0, 9000, 600}, true);
    ASSERT_TRUE(near);
    EXPECT_FALSE(near->jumpTo);
    const auto instant = TvScrollNavigation::scrollToTopPlan({900, 0, 9000, 600}, false);
    ASSERT_TRUE(instant);
    EXPECT_EQ(instant->jumpTo, 0);
    EXPECT_FALSE(instant->animateTo);
    EXPECT_FALSE(TvScrollNavigation::scrollToTopPlan({0, 0, 9000, 600}, true));
}
