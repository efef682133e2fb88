/*
 * Checks the hub's layout arithmetic on plain flags and widths, with no widget and no state shared
 * between the tests.
 */
#include "features/sports/presentation/sport_hub_layout.h"

#include <gtest/gtest.h>

TEST(SportHubLayout, OnlyTheOwnPageOfALandscapeNativeTabletSplits)
{
    EXPECT_TRUE(SportHubLayout::split(true, true, true, true));
    EXPECT_FALSE(SportHubLayout::split(true, false, true, true)) << "embedded";
    EXPECT_FALSE(SportHubLayout::split(true, true, false, true)) << "a narrow desktop window";
    EXPECT_FALSE(SportHubLayout::split(true, true, true, false)) << "portrait";
    EXPECT_FALSE(SportHubLayout::split(false, true, true, true)) << "desktop layout";
}

TEST(SportHubLayout, ATabletsPhoneLayoutCentresAColumnAtMost720Wide)
{
    // Centring gives (1000 - 720) / 2 = 140 on each side. At 740 the same sum gives only 10, so
    // the padding of 32 wins.
    EXPECT_EQ(SportHubLayout::inset(true, false, true, 32, 1000), 140);
    EXPECT_EQ(SportHubLayout::inset(true, false, true, 32, 740), 32) << "never inside the safe padding";
    EXPECT_EQ(SportHubLayout::inset(true, true, true, 32, 1000), 32) << "the split view keeps the padding";
    EXPECT_EQ(SportHubLayout::inset(true, false, false, 16, 390), 16);
}

TEST(SportHubLayout, ALoneCardOfNowSpansTheContentSeveralLetTheNextPeek)
{
    EXPECT_EQ(SportHubLayout::stripCardWidth(1, 390, 16), 358);
    // The content is 600 - 2 * 16 = 568 wide, which a lone card fills only up to 460. At 390 the
    // sum is 358, below that cap.
    EXPECT_EQ(SportHubLayout::stripCardWidth(1, 600, 16), 460);
    EXPECT_EQ(SportHubLayout::stripCardWidth(3, 390, 16), 314);
    EXPECT_EQ(SportHubLayout::stripCardWidth(3, 500, 16), 340);
    EXPECT_EQ(SportHubLayout::splitListWidth(1000), 460);
    EXPECT_EQ(SportHubLayout::splitListWidth(1400), 560);
}
