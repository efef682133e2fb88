#include "features/home/my_space/home_my_space_menu_rules.h"

#include <gtest/gtest.h>

TEST(HomeMySpaceMenuRules, AButtonWithoutASizeAnchorsTheMenuNearTheTopRight)
{
    EXPECT_EQ(HomeMySpaceMenuRules::anchor(QRectF(700, 20, 60, 60), 1000, 24), QRectF(700, 20, 60, 60));
    EXPECT_EQ(HomeMySpaceMenuRules::anchor(QRectF(700, 20, 0, 0), 1000, 24), QRectF(928, 24, 60, 60));
}

TEST(HomeMySpaceMenuRules, ThePanelStandsUnderTheAnchorAsFarFromTheRightEdgeAsItWithinBounds)
{
    const struct {
        const char *name;
        QRectF anchor;
        QPointF position;
    } cases[] = {
        // 40 from the right edge: the panel's right edge too.
        {"inside", QRectF(900, 20, 60, 60), QPointF(600, 88)},
        // Flush with the right edge: kept 16 away.
        {"at the edge", QRectF(940, 20, 60, 60), QPointF(624, 88)},
        // Past the right edge, the distance would be negative.
        {"beyond the edge", QRectF(980, 20, 60, 60), QPointF(624, 88)},
    };
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(HomeMySpaceMenuRules::panelPosition(entry.anchor, 1000), entry.position);
    }
}
