/*
 * Checks the time arithmetic under the guide: window starts cut to the quarter hour, grid anchors
 * and shifts, the row of dates and calendar days in a time zone. Viewport queries serve as keys,
 * so their equality and hash are checked along with the paging of the data they return. Tests that
 * depend on a clock change name their zone, while the others use the machine's local time.
 */
#include "features/tv_guide/domain/epg_viewport_query.h"
#include "features/tv_guide/domain/guide_time_window.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone kParis("Europe/Paris");

QDateTime local(int year, int month, int day, int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

TEST(GuideWindow, WindowStartsCutToTheQuarterHour)
{
    // The cut goes down, never to the nearest quarter: 10:44:59 gives 10:30, and the last
    // millisecond of a day stays on that day at 23:45.
    const std::vector<std::pair<QDateTime, QTime>> cases = {
        {local(2026, 5, 4, 10, 44, 59), QTime(10, 30)},
        {local(2026, 5, 4, 10, 45, 0), QTime(10, 45)},
        {local(2026, 5, 4, 23, 59, 59, 999), QTime(23, 45)},
        {local(2026, 5, 4, 0, 14, 0), QTime(0, 0)},
    };
    for (const auto &[time, expected] : cases) {
        const QDateTime start = EpgViewportQuery::canonicalWindowStart(time);
        EXPECT_EQ(start.date(), time.date());
        EXPECT_EQ(start.time(), expected) << time.toString(Qt::ISODateWithMs).toStdString();
    }
}

TEST(GuideWindow, QueriesOfTheSameDayAreOneKey)
{
    EpgViewportQuery morning{local(2026, 5, 4, 0, 0), QStringLiteral("Sport"), local(2026, 5, 4, 18, 0)};
    EpgViewportQuery evening = morning;
    // Only the time of day within the date differs, which the key ignores. Equal queries must also
    // hash alike, or a hash lookup would miss an entry that is there. Group and offset do separate
    // keys.
    evening.date = local(2026, 5, 4, 21, 12);
    EXPECT_EQ(morning, evening);
    EXPECT_EQ(qHash(morning), qHash(evening));
    EpgViewportQuery otherGroup = morning;
    otherGroup.group.reset();
    EXPECT_FALSE(morning == otherGroup);
    EpgViewportQuery nextPage = morning;
    nextPage.channelOffset = 120;
    EXPECT_FALSE(morning == nextPage);
    // The window length is left at its default of six hours, so 18:00 ends at midnight of the next
    // day.
    EXPECT_EQ(morning.windowEnd(), local(2026, 5, 5, 0, 0));
}

TEST(GuideWindow, GridOpenedAt1437ReadsItsOwnMinute)
{
    const QDateTime now = local(2026, 5, 4, 14, 37, 12);
    // The anchor for today keeps the current minute for the label; the cut to 14:30 is made
    // separately for the query.
    const QDateTime anchor = GridGuideWindow::anchorForDate(now.date(), now);
    EXPECT_EQ(GridGuideWindow::label(anchor), QStringLiteral("14:37 - 20:37"));
    EXPECT_EQ(EpgViewportQuery::canonicalWindowStart(anchor).time(), QTime(14, 30));
}

TEST(GuideWindow, OtherDaysOpenAtSixInTheEvening)
{
    const QDateTime now = local(2026, 5, 4, 14, 37);
    const QDateTime yesterday = GridGuideWindow::anchorForDate(QDate(2026, 5, 3), now);
    EXPECT_EQ(yesterday.date(), QDate(2026, 5, 3));
    EXPECT_EQ(yesterday.time(), QTime(18, 0));
    EXPECT_EQ(GridGuideWindow::label(yesterday), QStringLiteral("18:00 - 00:00"));
}

TEST(GuideWindow, ShiftsCrossMidnightAndTheClockChange)
{
    QDateTime start = local(2026, 5, 4, 20, 0);
    // Three shifts of two hours run on past midnight; nothing holds the window to its first day.
    for (int i = 0; i < 3; ++i)
        start = GridGuideWindow::shifted(start, GridGuideWindow::kShiftHours);
    EXPECT_EQ(start, local(2026, 5, 5, 2, 0));

    // Two hours of elapsed time past 01:00 on the spring night land on 04:00 local.
    const QDateTime beforeChange(QDate(2026, 3, 29), QTime(1, 0), kParis);
    EXPECT_EQ(GridGuideWindow::label(GridGuideWindow::shifted(beforeChange, 2)), QStringLiteral("04:00 - 10:00"));
}

TEST(GuideWindow, DateRowHoldsSevenPastDaysTodayAndTomorrow)
{
    // Today sits at index 7, after the seven past days. The range spans the spring clock change on
    // the 29th, which must neither skip nor repeat a date.
    const QList<QDate> dates = GridGuideWindow::availableDates(QDate(2026, 3, 30));
    ASSERT_EQ(dates.size(), 9);
    EXPECT_EQ(dates.first(), QDate(2026, 3, 23));
    EXPECT_EQ(dates[7], QDate(2026, 3, 30));
    EXPECT_EQ(dates.last(), QDate(2026, 3, 31));
    const QDate today(2026, 3, 30);
    EXPECT_EQ(guideDayLabel(today, today), GuideDayLabel::today);
    EXPECT_EQ(guideDayLabel(QDate(2026, 3, 29), today), GuideDayLabel::yesterday);
    EXPECT_EQ(guideDayLabel(QDate(2026, 3, 31), today), GuideDayLabel::tomorrow);
    EXPECT_EQ(guideDayLabel(QDate(2026, 3, 27), today), GuideDayLabel::other);
}

TEST(GuideWindow, CalendarDayFollowsTheClockChanges)
{
    struct Case {
        QDate day;
        qint64 minutes;
    };
    // A day runs from local midnight to the next one, so its length varies: 1380 minutes in
    // spring, 1500 in autumn and 1440 otherwise. Adding a fixed 24 hours to the start would miss
    // midnight on the two change days.
    for (const Case &c : {Case{QDate(2026, 3, 29), 23 * 60}, Case{QDate(2026, 10, 25), 25 * 60}, Case{QDate(2026, 5, 4), 24 * 60}}) {
        const GuideCalendarDay day(c.day, kParis);
        EXPECT_EQ(day.minutes(), c.minutes) << c.day.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(day.start().toTimeZone(kParis).time(), QTime(0, 0));
        EXPECT_EQ(day.end().toTimeZone(kParis).date(), c.day.addDays(1));
        EXPECT_EQ(day.end().toTimeZone(kParis).time(), QTime(0, 0));
    }
}

TEST(GuideWindow, CalendarDayOfALateInstantIsItsLocalDay)
{
    // 22:30 UTC is 00:30 in Paris in summer, so the instant already belongs to the 5th.
    const QDateTime lateUtc(QDate(2026, 5, 4), QTime(22, 30), Qt::UTC);
    const GuideCalendarDay day = GuideCalendarDay::containing(lateUtc, kParis);
    EXPECT_EQ(day.date(), QDate(2026, 5, 5));
    EXPECT_EQ(day.shifted(-1).date(), QDate(2026, 5, 4));
}

TEST(GuideWindow, CompactFallbackOnlyAboveItsLimits)
{
    // The limits themselves are still allowed, and passing either one alone is enough to switch.
    EXPECT_FALSE(EpgCompactFallbackRule::applies(1500, 12000));
    EXPECT_TRUE(EpgCompactFallbackRule::applies(1501, 0));
    EXPECT_TRUE(EpgCompactFallbackRule::applies(0, 12001));
}

TEST(GuideWindow, ViewportDataPaging)
{
    EpgViewportData past;
    // More channels remain while the offset plus the loaded count is below the total: 200 + 0 is
    // not below 200, while 0 + 120 is.
    past.totalChannels = 200;
    past.channelOffset = 200;
    EXPECT_FALSE(past.hasMoreChannels());
    EpgViewportData first;
    first.totalChannels = 200;
    first.channels = QList<Channel>(120);
    EXPECT_TRUE(first.hasMoreChannels());
    first.offsetsByChannel.insert(7, 60);
    EXPECT_EQ(first.offsetForChannel(7), 60);
    // A channel without an entry of its own reads as offset 0.
    EXPECT_EQ(first.offsetForChannel(8), 0);
}

} // namespace
