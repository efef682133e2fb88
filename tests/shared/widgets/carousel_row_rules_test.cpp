/*
 * Checks the rail rules that the catalog header declares: spacing and title size per device, the
 * see-all limit, centring of the focused entry, and keys and arrows at the ends. Each expectation
 * passes plain numbers and compares the result, so the tests need no view and can run in any
 * order.
 */
#include "shared/widgets/catalog/carousel_row_rules.h"

#include <gtest/gtest.h>

TEST(CarouselRowRules, GuttersCacheExtentAndTitleSizePerDevice)
{
    EXPECT_EQ(CarouselRowRules::gutter(DeviceType::mobile), 12);
    EXPECT_EQ(CarouselRowRules::gutter(DeviceType::desktop), 24);
    EXPECT_EQ(CarouselRowRules::cacheExtent(DeviceType::mobile, false, 100), 320);
    EXPECT_EQ(CarouselRowRules::cacheExtent(DeviceType::desktop, false, 196), 880);
    EXPECT_EQ(CarouselRowRules::cacheExtent(DeviceType::desktop, true, 280), 1200);
    EXPECT_NEAR(CarouselRowRules::titleFontSize(DeviceType::desktop, true), 21.12, 1e-9);
    EXPECT_NEAR(CarouselRowRules::titleFontSize(DeviceType::mobile, true), 17.64, 1e-9);
}

TEST(CarouselRowRules, SeeAllCardFromElevenItems)
{
    // The card needs more than ten items and the flag as well: 50 items with the flag off show
    // none.
    EXPECT_FALSE(CarouselRowRules::showsSeeAll(10, true));
    EXPECT_TRUE(CarouselRowRules::showsSeeAll(11, true));
    EXPECT_FALSE(CarouselRowRules::showsSeeAll(50, false));
}

TEST(CarouselRowRules, FocusedEntryIsCentredWhereTheEndsAllow)
{
    // Padding 48, gutter 24, items 200, viewport 1280: entry 5 starts at 1168 and is centred at 628.
    EXPECT_EQ(CarouselRowRules::centredOffset(5, 200, 24, 48, 1280, 5000), 628);
    // Centring takes (1280 - 200) / 2 = 540 off the entry's start. For entry 0 that gives -492,
    // held at 0; for entry 40 it gives 8468, held at 5000.
    EXPECT_EQ(CarouselRowRules::centredOffset(0, 200, 24, 48, 1280, 5000), 0);
    EXPECT_EQ(CarouselRowRules::centredOffset(40, 200, 24, 48, 1280, 5000), 5000);
}

TEST(CarouselRowRules, SidewaysKeysStayInTheRailAtItsEnds)
{
    EXPECT_TRUE(CarouselRowRules::keepsKey(Qt::Key_Left, 0, 9));
    EXPECT_FALSE(CarouselRowRules::keepsKey(Qt::Key_Left, 1, 9));
    EXPECT_TRUE(CarouselRowRules::keepsKey(Qt::Key_Right, 9, 9));
    EXPECT_FALSE(CarouselRowRules::keepsKey(Qt::Key_Down, 9, 9));
    // Without a focused entry, index -1, even Left is let through.
    EXPECT_FALSE(CarouselRowRules::keepsKey(Qt::Key_Left, -1, 9));
    // The step is added to the offset and then clamped: 100 - 672 stops at 0, and 2900 + 672 stops
    // at 3000.
    EXPECT_EQ(CarouselRowRules::arrowTarget(100, -672, 3000), 0);
    EXPECT_EQ(CarouselRowRules::arrowTarget(2900, 672, 3000), 3000);
    EXPECT_TRUE(CarouselRowRules::canScrollLeft(0.6));
    EXPECT_FALSE(CarouselRowRules::canScrollRight(2999.6, 3000));
}
