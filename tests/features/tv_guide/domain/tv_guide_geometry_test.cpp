#include "features/tv_guide/domain/guide_time_window.h"
#include "features/tv_guide/domain/tv_guide_geometry.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone kParis("Europe/Paris");

TEST(TvGuideGeometry, TheDayIsAsWideAsItsMinutes)
{
    const GuideCalendarDay normal(QDate(2026, 5, 4), kParis);
    const GuideCalendarDay autumn(QDate(2026, 10, 25), kParis);
    EXPECT_DOUBLE_EQ(TvGuideAxis::forWidth(normal.start(), normal.end(), 1600).totalWidth(), 5760);
    EXPECT_DOUBLE_EQ(TvGuideAxis::forWidth(autumn.start(), autumn.end(), 1600).totalWidth(), 6000);
    EXPECT_DOUBLE_EQ(TvGuideAxis::forWidth(normal.start(), normal.end(), 7200).pixelsPerMinute, 5);
}

TEST(TvGuideGeometry, CellsAreCutAtTheDaysEdgesAndStandTwoPixelsApart)
{
    const GuideCalendarDay day(QDate(2026, 5, 4), kParis);
    const TvGuideAxis axis = TvGuideAxis::forWidth(day.start(), day.end(), 0);
    const QDateTime start = day.start();
    const struct {
        qint64 fromSecs;
        qint64 toSecs;
        std::optional<TvGuideCellSpan> span;
    } cases[] = {
        {-3600, 3600, TvGuideCellSpan{1, 238}},
        {20 * 3600, 21 * 3600 + 1800, TvGuideCellSpan{4801, 358}},
        {86400 - 1800, 86400 + 3600, TvGuideCellSpan{5641, 118}},
        {86400, 86400 + 3600, std::nullopt},
        // Less than a whole minute in the day, even across a minute's edge.
        {600 * 60 + 30, 601 * 60 + 20, std::nullopt},
        {-3600, 50, std::nullopt},
        {600 * 60 + 30, 601 * 60 + 30, TvGuideCellSpan{2401, 2}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tvGuideCellSpan(axis, start.addSecs(c.fromSecs), start.addSecs(c.toSecs)), c.span) << c.fromSecs << ".." << c.toSecs;
}

TEST(TvGuideGeometry, ProgressRunsFromTheStartToTheEnd)
{
    const QDateTime start(QDate(2026, 5, 4), QTime(20, 0), kParis);
    const struct {
        qint64 lengthSecs;
        qint64 nowSecs;
        double progress;
    } cases[] = {{3600, 900, 0.25}, {3600, -60, 0}, {3600, 7200, 1}, {0, 10, 0}, {-60, 10, 0}};
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(tvGuideProgress(start, start.addSecs(c.lengthSecs), start.addSecs(c.nowSecs)), c.progress)
            << c.lengthSecs << " " << c.nowSecs;
}

TEST(TvGuideGeometry, TheHeaderMarksEveryHalfHourOfTheCalendarDay)
{
    const GuideCalendarDay normal(QDate(2026, 5, 4), kParis);
    const QList<TvGuideTimeMark> marks = tvGuideTimeMarks(TvGuideAxis::forWidth(normal.start(), normal.end(), 0));
    ASSERT_EQ(marks.size(), 48);
    EXPECT_EQ(marks[0], (TvGuideTimeMark{0, QStringLiteral("00:00"), true}));
    EXPECT_EQ(marks[1], (TvGuideTimeMark{120, QStringLiteral("00:30"), false}));
    EXPECT_EQ(marks.last(), (TvGuideTimeMark{5640, QStringLiteral("23:30"), false}));

    // The clocks go back at 03:00: the hour from 02:00 shows twice, each at its own place.
    const GuideCalendarDay autumn(QDate(2026, 10, 25), kParis);
    const QList<TvGuideTimeMark> autumnMarks = tvGuideTimeMarks(TvGuideAxis::forWidth(autumn.start(), autumn.end(), 0));
    ASSERT_EQ(autumnMarks.size(), 50);
    EXPECT_EQ(autumnMarks[4], (TvGuideTimeMark{480, QStringLiteral("02:00"), true}));
    EXPECT_EQ(autumnMarks[6], (TvGuideTimeMark{720, QStringLiteral("02:00"), true}));
    EXPECT_EQ(autumnMarks.last().label, QStringLiteral("23:30"));

    const GuideCalendarDay spring(QDate(2026, 3, 29), kParis);
    const QList<TvGuideTimeMark> springMarks = tvGuideTimeMarks(TvGuideAxis::forWidth(spring.start(), spring.end(), 0));
    ASSERT_EQ(springMarks.size(), 46);
    EXPECT_EQ(springMarks[4].label, QStringLiteral("03:00"));
}

TEST(TvGuideGeometry, TheViewportStepsByQuarterHoursWithOverscan)
{
    const GuideCalendarDay day(QDate(2026, 5, 4), kParis);
    const TvGuideAxis axis = TvGuideAxis::forWidth(day.start(), day.end(), 0);
    const TvGuideViewport view = TvGuideViewport::fromScroll(axis, 1000, 1600);
    EXPECT_EQ(view, (TvGuideViewport{195, 705}));
    EXPECT_EQ(TvGuideViewport::fromScroll(axis, 1010, 1600), view);
    EXPECT_EQ(TvGuideViewport::fromScroll(axis, 0, 1600), (TvGuideViewport{0, 450}));
    EXPECT_EQ(TvGuideViewport::fromScroll(axis, 5000, 1600).toMinute, 1440);
    EXPECT_TRUE(view.intersects(axis, day.start().addSecs(700 * 60), day.start().addSecs(800 * 60)));
    EXPECT_FALSE(view.intersects(axis, day.start().addSecs(705 * 60), day.start().addSecs(800 * 60)));
    EXPECT_FALSE(view.intersects(axis, day.start().addSecs(100 * 60), day.start().addSecs(195 * 60)));
    // Hour lines over the built minutes only, never at the day's start nor past its end.
    EXPECT_EQ(view.hourLines(axis), (QList<double>{720, 960, 1200, 1440, 1680, 1920, 2160, 2400, 2640, 2880}));
    EXPECT_EQ(TvGuideViewport::fromScroll(axis, 0, 1600).hourLines(axis).first(), 240);
    EXPECT_EQ(TvGuideViewport::fromScroll(axis, 5000, 1600).hourLines(axis).last(), 5760);
    // A scroll either way builds the cells of both ends and all between, once; one longer than the
    // viewport builds them as it goes.
    EXPECT_EQ(TvGuideViewport::fromScrollSpan(axis, 1000, 2600, 1600), (TvGuideViewport{195, 1095}));
    EXPECT_EQ(TvGuideViewport::fromScrollSpan(axis, 2600, 1000, 1600), (TvGuideViewport{195, 1095}));
    EXPECT_EQ(TvGuideViewport::fromScrollSpan(axis, 1000, 2601, 1600), std::nullopt);
}

TEST(TvGuideGeometry, TheHoursScrollOnlyAsFarAsTheFocusedProgrammeNeeds)
{
    constexpr double kView = 1060;
    const struct {
        double scrollX;
        double startX;
        double endX;
        double target;
    } cases[] = {
        {0, 100, 340, 0},
        // 160 pixels of it show: enough.
        {0, 900, 1300, 0},
        // A narrow programme wholly shown stays too.
        {0, 1000, 1050, 0},
        // Cut at the right: its end comes 32 pixels inside, or its start when it is too long for that.
        {0, 950, 1300, 272},
        {0, 1100, 2300, 1068},
        // Cut at the left: its start comes 32 pixels inside, or a long one's end 64 pixels inside.
        {1000, 800, 1100, 768},
        {2000, 0, 2100, 1104},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(tvGuideProgramScroll(c.scrollX, kView, c.startX, c.endX), c.target) << c.scrollX << " " << c.startX;

    // A time in the first three quarters of the view stays; else it comes a quarter of the way in.
    const struct {
        double timeX;
        double target;
    } times[] = {{1000, 1000}, {1750, 1000}, {1751, 1501}, {999, 749}};
    for (const auto &c : times)
        EXPECT_DOUBLE_EQ(tvGuideTimeScroll(1000, 1000, c.timeX), c.target) << c.timeX;
}

} // namespace
