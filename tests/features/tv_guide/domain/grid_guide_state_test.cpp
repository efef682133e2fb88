/*
 * Drives the grid guide's state through opening, paging, picking a day and shifting the window,
 * and checks the query it yields. The displayed window keeps the exact minute while the query
 * starts on the quarter hour.
 */
#include "features/tv_guide/domain/grid_guide_state.h"

#include <gtest/gtest.h>

namespace {

QDateTime local(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 5, day), QTime(hour, minute));
}

TEST(GridGuideState, OpenedAt1437ShowsItsMinuteAndAsksFromTheQuarterHour)
{
    const GridGuideState state(local(4, 14, 37), QStringLiteral("__favorites__"));
    EXPECT_EQ(state.windowLabel(), QStringLiteral("14:37 - 20:37"));
    const EpgViewportQuery query = state.query();
    EXPECT_EQ(query.windowStart, local(4, 14, 30));
    EXPECT_EQ(query.windowHours, 6);
    EXPECT_EQ(query.channelLimit, 120);
    EXPECT_EQ(query.channelOffset, 0);
    // The favourites entry is a virtual group, so the query carries no group filter.
    EXPECT_FALSE(query.group.has_value());
}

TEST(GridGuideState, AnotherDayOpensAtSixAndStartsAgainAt120Channels)
{
    GridGuideState state(local(4, 14, 37), std::nullopt);
    state.loadMore();
    state.loadMore();
    EXPECT_EQ(state.query().channelLimit, 360);
    // Picking the day already selected reports no change and keeps the 360 channels loaded so far;
    // only a real change resets paging.
    EXPECT_FALSE(state.selectDate(QDate(2026, 5, 4), local(4, 14, 40)));
    EXPECT_EQ(state.query().channelLimit, 360);
    ASSERT_TRUE(state.selectDate(QDate(2026, 5, 3), local(4, 14, 40)));
    EXPECT_EQ(state.windowStart(), local(3, 18, 0));
    EXPECT_EQ(state.query().channelLimit, 120);
}

TEST(GridGuideState, ShiftsLeaveTheDayWhileTheDateStays)
{
    GridGuideState state(local(4, 14, 37), std::nullopt);
    state.selectDate(QDate(2026, 5, 3), local(4, 14, 37));
    state.shift(2);
    state.shift(2);
    state.shift(2);
    // Three shifts of two hours take 18:00 to midnight of the 4th, but the selected date moves
    // only with a pick or a return to now.
    EXPECT_EQ(state.windowStart(), local(4, 0, 0));
    EXPECT_EQ(state.selectedDate(), QDate(2026, 5, 3));
    state.goToNow(local(4, 15, 2));
    EXPECT_EQ(state.selectedDate(), QDate(2026, 5, 4));
    EXPECT_EQ(state.query().windowStart, local(4, 15, 0));
}

} // namespace
