/*
 * Checks which destinations stay built as the user moves between them, and when the bottom bar
 * hides while scrolling. RetainedDestinations holds the recency order, oldest first;
 * RetainedDestinationStack reports builds on the same pattern. The scroll tests feed offsets and
 * deltas by hand, so no view is needed.
 */
#include "core/navigation/mobile_bottom_nav_visibility.h"
#include "core/navigation/retained_destination_stack.h"
#include "core/navigation/retained_destinations.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(RetainedDestinations, KeepsTheThreeMostRecentlyShown)
{
    RetainedDestinations kept(3);
    for (int index : {0, 1, 2, 3})
        kept.remember(index);
    EXPECT_EQ(kept.retentionOrder(), (QList<int>{1, 2, 3}));
    // False means already kept, yet it still moves to the end: the order becomes 2, 3, 1, so
    // adding 4 drops 2 and not 1.
    EXPECT_FALSE(kept.remember(1));
    EXPECT_TRUE(kept.remember(4));
    EXPECT_EQ(kept.retentionOrder(), (QList<int>{3, 1, 4}));
    // Dropped destinations are built anew when shown again.
    EXPECT_TRUE(kept.remember(0));
}

TEST(RetainedDestinations, CurrentIndexIsNeverPruned)
{
    RetainedDestinations kept(1);
    kept.remember(2);
    kept.remember(5);
    EXPECT_EQ(kept.retentionOrder(), (QList<int>{5}));
    // Even a limit of 0 keeps the destination being shown.
    RetainedDestinations none(0);
    none.remember(3);
    EXPECT_EQ(none.retentionOrder(), (QList<int>{3}));
}

TEST(RetainedDestinationStack, FirstBuildIsReportedOncePerBuild)
{
    RetainedDestinationStack stack;
    QSignalSpy built(&stack, &RetainedDestinationStack::firstBuilt);
    for (int index : {0, 1, 0, 2, 3, 0})
        stack.setCurrentIndex(index);
    QList<int> builds;
    for (const auto &arguments : built)
        builds.append(arguments.at(0).toInt());
    // Home, shown again after 1, outlives 1 when 3 arrives.
    EXPECT_EQ(builds, (QList<int>{0, 1, 2, 3}));
    // The order runs 0; 0,1; 1,0; 1,0,2; then 3 drops 1, and the last 0 only moves to the end.
    EXPECT_EQ(stack.kept(), (QList<int>{2, 3, 0}));
    EXPECT_FALSE(stack.isKept(1));
}

TEST(MobileBottomNavVisibility, HidesAfter24DownAndShowsAfter8Up)
{
    MobileBottomNavVisibility visibility;
    visibility.userScrolling(true);
    visibility.scrollUpdate(100, 0, 23, false);
    EXPECT_TRUE(visibility.shown());
    // 23 + 1 reaches 24 and hides the bar; on the way up, 7 + 1 reaches 8.
    visibility.scrollUpdate(101, 0, 1, false);
    EXPECT_FALSE(visibility.shown());
    visibility.scrollUpdate(94, 0, -7, false);
    EXPECT_FALSE(visibility.shown());
    visibility.scrollUpdate(93, 0, -1, false);
    EXPECT_TRUE(visibility.shown());
}

TEST(MobileBottomNavVisibility, OnlyUserScrollsCountButTheTopAlwaysShows)
{
    MobileBottomNavVisibility visibility;
    // Neither userScrolling() nor the last argument marks this as the user's, so 200 down is
    // ignored.
    visibility.scrollUpdate(500, 0, 200, false);
    EXPECT_TRUE(visibility.shown());
    visibility.scrollUpdate(500, 0, 30, true);
    EXPECT_FALSE(visibility.shown());
    // A fling that reaches the top shows the bar again.
    visibility.scrollUpdate(0, 0, -500, false);
    EXPECT_TRUE(visibility.shown());
    visibility.scrollUpdate(40, 0, 40, true);
    EXPECT_FALSE(visibility.shown());
    visibility.show();
    EXPECT_TRUE(visibility.shown());
    // show() also clears the distance gathered so far, so 20 more stays under 24.
    visibility.scrollUpdate(60, 0, 20, true);
    EXPECT_TRUE(visibility.shown());
}
