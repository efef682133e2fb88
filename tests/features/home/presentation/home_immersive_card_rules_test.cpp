/*
 * Checks the decode width of a card's artwork and the text colour on its badge. The width is the
 * larger of the card's own width and the 16:9 width for its height, times 1.012 and the pixel
 * ratio, rounded up to a multiple of 32 and kept from 32 to 640.
 */
#include "features/home/presentation/home_immersive_card_rules.h"

#include <gtest/gtest.h>

TEST(HomeImmersiveCardRules, DecodesAtTheNextStepOfTheGrownWideSize)
{
    struct Case {
        double width;
        double height;
        double ratio;
        int expected;
    };
    const Case cases[] = {
        {300, 168.75, 1, 320},  // 300 × 1.012 = 303.6
        {316, 100, 1, 320},     // 319.8 stays in the step
        {317, 100, 1, 352},     // 320.8 is past it
        {100, 180, 1, 352},     // a tall card decodes for its 16:9 width: 320 × 1.012
        {300, 168.75, 2, 608},  // 607.2
        {400, 225, 2, 640},     // kept at the upper bound
        {10, 5, 1, 32},         // kept at the lower bound
        {0, 0, 1, 32},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HomeImmersiveCardRules::decodeWidth(c.width, c.height, c.ratio), c.expected)
            << c.width << "x" << c.height << " at " << c.ratio;
}

TEST(HomeImmersiveCardRules, BadgeTextIsBlackOnlyOnLightBadges)
{
    EXPECT_EQ(HomeImmersiveCardRules::badgeTextColor(Qt::white), QColor(Qt::black));
    EXPECT_EQ(HomeImmersiveCardRules::badgeTextColor(QColor("#FFD54F")), QColor(Qt::black));
    EXPECT_EQ(HomeImmersiveCardRules::badgeTextColor(QColor("#1C1F26")), QColor(Qt::white));
    // The red channel is 229 of 255 and the badge still counts as dark, so the strongest channel
    // does not decide.
    EXPECT_EQ(HomeImmersiveCardRules::badgeTextColor(QColor("#E50914")), QColor(Qt::white));
}
