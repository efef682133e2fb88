/*
 * Checks the arithmetic that places programmes on the television guide: the width of a day in
 * pixels, the span of a cell, and the range of minutes to build for a scroll position. A calendar
 * day in a time zone gives the axis its start and end, and cells and viewports are then worked out
 * on that axis.
 */
#include "features/epg/domain/guide/guide_time_window.h"
#include "features/epg/domain/guide/tv_guide_geometry.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone kParis("Europe/Paris");

TEST(TvGuideGeometry, TheDayIsAsWideAsItsMinutes)
{
    const GuideCalendarDay normal(QDate(2026, 5, 4), kParis);
    const GuideCalendarDay autumn(QDate(2026, 10, 25), kParis);
    // 1600 pixels over 1440 minutes would be about 1.1 each, so the minimum of 4 applies: 1440 * 4
    // = 5760. The autumn day has 25 hours: 1500 * 4 = 6000.
    EXPECT_DOUBLE_EQ(TvGuideAxis::forWidth(normal.start(), normal.end(), 1600).totalWidth(), 5760);
    EXPECT_DOUBLE_EQ(TvGuideAxis::forWidth(autumn.start(), autumn.end(), 1600).totalWidth(), 6000);
    EXPECT_DOUBLE_EQ(TvGuideAxis::forWidth(normal.start(), normal.end(), 7200).pixelsPerMinute, 5);
}

TEST(TvGuideGeometry, CellsAreCutAtTheDaysEdges)
{
    const GuideCalendarDay day(QDate(2026, 5, 4), kParis);
    const TvGuideAxis axis = TvGuideAxis::forWidth(day.start(), day.end(), 0);
    // The hour before midnight is cut off, leaving 60 minutes * 4 = 240 pixels from 0.
    EXPECT_EQ(tvGuideCellSpan(axis, day.start().addSecs(-3600), day.start().addSecs(3600)), (TvGuideCellSpan{0, 240}));
    EXPECT_EQ(tvGuideCellSpan(axis, day.start().addSecs(20 * 3600), day.start().addSecs(21 * 3600 + 1800)),
              (TvGuideCellSpan{4800, 360}));
    EXPECT_EQ(tvGuideCellSpan(axis, day.end().addSecs(-1800), day.end().addSecs(3600)), (TvGuideCellSpan{5640, 120}));
    EXPECT_FALSE(tvGuideCellSpan(axis, day.end(), day.end().addSecs(3600)).has_value());
}

TEST(TvGuideGeometry, TheViewportStepsByQuarterHoursWithOverscan)
{
    const GuideCalendarDay day(QDate(2026, 5, 4), kParis);
    const TvGuideAxis axis = TvGuideAxis::forWidth(day.start(), day.end(), 0);
    const TvGuideViewport view = TvGuideViewport::fromScroll(axis, 1000, 1600);
    // Pixels 1000 to 2600 are minutes 250 to 650. Rounded outward to quarters that is 240 to 660,
    // and 45 minutes more on both sides give 195 to 705.
    EXPECT_EQ(view, (TvGuideViewport{195, 705}));
    EXPECT_EQ(TvGuideViewport::fromScroll(axis, 1010, 1600), view);
    EXPECT_EQ(TvGuideViewport::fromScroll(axis, 0, 1600), (TvGuideViewport{0, 450}));
    EXPECT_EQ(TvGuideViewport::fromScroll(axis, 5000, 1600).toMinute, 1440);
    EXPECT_TRUE(view.intersects(axis, day.start().addSecs(700 * 60), day.start().addSecs(800 * 60)));
    // Touching an edge is not intersecting, whether a programme starts at 705 or ends at 195.
    EXPECT_FALSE(view.intersects(axis, day.start().addSecs(705 * 60), day.start().addSecs(800 * 60)));
    EXPECT_FALSE(view.intersects(axis, day.start().addSecs(100 * 60), day.start().addSecs(195 * 60)));
    // A scroll either way builds the cells of both ends and all between, once.
    EXPECT_EQ(TvGuideViewport::fromScrollSpan(axis, 1000, 3000, 1600), (TvGuideViewport{195, 1200}));
    EXPECT_EQ(TvGuideViewport::fromScrollSpan(axis, 3000, 1000, 1600), (TvGuideViewport{195, 1200}));
}

} // namespace
