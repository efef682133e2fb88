/*
 * Checks how the guide grid turns widths and times into pixels. The timeline metrics fix the width
 * of an hour, and card placement uses them to position a programme inside the visible window.
 */
#include "features/tv_guide/domain/grid_card_geometry.h"

#include <gtest/gtest.h>

namespace {

QDateTime at(int hour, int minute)
{
    return QDateTime(QDate(2026, 5, 4), QTime(hour, minute));
}

TEST(GridCardGeometry, TimelineFillsTheSpaceBesideTheColumn)
{
    // 1450 leaves 1220 beside the column, or 203.33 an hour over six hours. 800 would leave only
    // 570, so the floor of 170 an hour applies: 6 * 170 = 1020.
    const GridTimelineMetrics wide = GridTimelineMetrics::forAvailableWidth(1450, 6);
    EXPECT_DOUBLE_EQ(wide.timelineWidth, 1220);
    EXPECT_NEAR(wide.hourWidth, 203.33, 0.01);
    const GridTimelineMetrics narrow = GridTimelineMetrics::forAvailableWidth(800, 6);
    EXPECT_DOUBLE_EQ(narrow.timelineWidth, 1020);
    EXPECT_DOUBLE_EQ(narrow.hourWidth, 170);
}

TEST(GridCardGeometry, CardsAreCutToTheWindow)
{
    const GridTimelineMetrics metrics = GridTimelineMetrics::forAvailableWidth(1000, 6);
    struct Case {
        QDateTime start;
        QDateTime end;
        std::optional<GridCardPlacement> expected;
    };
    // At 170 an hour, 20:00 lies 5.5 hours in, at 935; its visible half hour is 85, less a gap of
    // 2. Five minutes widen to the minimum of 42, but at 20:27 only 8.5 remains before the edge.
    const std::vector<Case> cases = {
        {at(13, 0), at(15, 0), GridCardPlacement{0, 83}},
        {at(20, 0), at(22, 0), GridCardPlacement{935, 83}},
        {at(20, 27), at(20, 45), GridCardPlacement{1011.5, 8.5}},
        {at(16, 0), at(16, 5), GridCardPlacement{255, 42}},
        {at(10, 0), at(14, 30), std::nullopt},
        {at(20, 30), at(21, 0), std::nullopt},
        {at(15, 0), at(15, 0).addSecs(30), std::nullopt},
    };
    for (const Case &c : cases) {
        const auto placed = placeGridCard(c.start, c.end, at(14, 30), at(20, 30), metrics);
        ASSERT_EQ(placed.has_value(), c.expected.has_value()) << c.start.toString(Qt::ISODate).toStdString();
        if (placed) {
            EXPECT_DOUBLE_EQ(placed->left, c.expected->left);
            EXPECT_DOUBLE_EQ(placed->width, c.expected->width);
        }
    }
}

} // namespace
