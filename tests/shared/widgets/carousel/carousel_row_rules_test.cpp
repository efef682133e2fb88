/*
 * Checks the arithmetic behind a horizontal rail of items: spacing per device, the see-all card,
 * scroll targets, and the answers to arrow keys, Back and focus requests. The rules are static
 * functions of plain values, so no view is built and the tests do not depend on each other.
 * Several limits are tested on both sides, such as 10 and 11 items.
 */
#include "shared/widgets/carousel/carousel_row_rules.h"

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
    EXPECT_FALSE(CarouselRowRules::showsSeeAll(10, true));
    EXPECT_TRUE(CarouselRowRules::showsSeeAll(11, true));
    EXPECT_FALSE(CarouselRowRules::showsSeeAll(50, false));
}

TEST(CarouselRowRules, FocusedEntryIsCentredWhereTheEndsAllow)
{
    // Padding 48, gutter 24, items 200, viewport 1280: entry 5 starts at 1168 and is centred at 628.
    EXPECT_EQ(CarouselRowRules::centredOffset(5, 200, 24, 48, 1280, 5000), 628);
    // The 628 above is 1168 - (1280 - 200) / 2. Entry 0 would come to 48 - 540 = -492 and is held
    // at 0; entry 40 would come to 9008 - 540 = 8468 and is held at the largest offset, 5000.
    EXPECT_EQ(CarouselRowRules::centredOffset(0, 200, 24, 48, 1280, 5000), 0);
    EXPECT_EQ(CarouselRowRules::centredOffset(40, 200, 24, 48, 1280, 5000), 5000);
}

TEST(CarouselRowRules, SidewaysKeysStayInTheRailAtItsEnds)
{
    // The last argument is the index of the last entry. A key is kept only where it would leave
    // the rail; an index of -1 means no entry has focus, so nothing is kept.
    EXPECT_TRUE(CarouselRowRules::keepsKey(Qt::Key_Left, 0, 9));
    EXPECT_FALSE(CarouselRowRules::keepsKey(Qt::Key_Left, 1, 9));
    EXPECT_TRUE(CarouselRowRules::keepsKey(Qt::Key_Right, 9, 9));
    EXPECT_FALSE(CarouselRowRules::keepsKey(Qt::Key_Down, 9, 9));
    EXPECT_FALSE(CarouselRowRules::keepsKey(Qt::Key_Left, -1, 9));
    EXPECT_EQ(CarouselRowRules::arrowTarget(100, -672, 3000), 0);
    EXPECT_EQ(CarouselRowRules::arrowTarget(2900, 672, 3000), 3000);
    // A small tolerance absorbs fractional offsets: 0.6 from the start counts as scrollable, 0.4
    // from the end does not.
    EXPECT_TRUE(CarouselRowRules::canScrollLeft(0.6));
    EXPECT_FALSE(CarouselRowRules::canScrollRight(2999.6, 3000));
}

TEST(CarouselRowRules, BackGoesToTheFirstItemThenToTheScreenOrTheLeft)
{
    using R = CarouselRowRules;
    EXPECT_EQ(R::backAction(-1, true), R::BackNotHandled) << "no item of the rail ever had focus";
    EXPECT_EQ(R::backAction(2, true), R::BackToFirstItem);
    EXPECT_EQ(R::backAction(0, true), R::BackAtStart);
    EXPECT_EQ(R::backAction(0, false), R::BackMovesLeft);
    // Items shrinking under the focused one clear it, so Back is no longer consumed.
    EXPECT_EQ(R::focusedIndexAfterChange(9, 9), -1);
    // Here the second argument is the item count: nine items have indexes 0 to 8, so 9 above
    // becomes -1 while 3 is kept.
    EXPECT_EQ(R::focusedIndexAfterChange(3, 9), 3);
    EXPECT_EQ(R::backAction(R::focusedIndexAfterChange(9, 9), false), R::BackNotHandled);
}

TEST(CarouselRowRules, AFocusRequestNumberActsOnce)
{
    // An absent number is no request and a repeated one has been handled, so asking for focus
    // again takes a different number.
    EXPECT_FALSE(CarouselRowRules::isNewFocusRequest(QVariant(), QVariant()));
    EXPECT_TRUE(CarouselRowRules::isNewFocusRequest(1, QVariant()));
    EXPECT_FALSE(CarouselRowRules::isNewFocusRequest(1, 1));
    EXPECT_TRUE(CarouselRowRules::isNewFocusRequest(2, 1));
}

TEST(CarouselRowRules, SeeAllCardFormAndShimmerBand)
{
    EXPECT_TRUE(CarouselRowRules::seeAllIsCompact(90));
    EXPECT_FALSE(CarouselRowRules::seeAllIsCompact(91));
    // This limit is separate from the compact one: from 91 to 96 the card is neither compact nor
    // shows its count.
    EXPECT_FALSE(CarouselRowRules::seeAllShowsCount(96));
    EXPECT_TRUE(CarouselRowRules::seeAllShowsCount(97));
    // The band reaches 0.3 to each side of its position and is cut to 0 and 1: at 0.1 it starts at
    // 0 instead of -0.2, at 0.9 it ends at 1 instead of 1.2.
    EXPECT_DOUBLE_EQ(CarouselRowRules::shimmerEdges(0.1).first, 0.0);
    EXPECT_NEAR(CarouselRowRules::shimmerEdges(0.1).second, 0.4, 1e-12);
    EXPECT_NEAR(CarouselRowRules::shimmerEdges(0.9).first, 0.6, 1e-12);
    EXPECT_DOUBLE_EQ(CarouselRowRules::shimmerEdges(0.9).second, 1.0);
}
