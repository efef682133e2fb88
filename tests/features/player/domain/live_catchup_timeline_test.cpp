/*
 * Checks the time arithmetic behind rewinding a live channel: whether a position still counts as
 * live, where an archive window ends and the next one starts, how far back a restart may go, and
 * where the bar and a seek end up. Functions that depend on the present take it as an argument, so
 * cases are fixed around kNow, 21:00 UTC, and give the same result whenever they run.
 */
#include "features/player/domain/live_catchup_timeline.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using Timeline = LiveCatchupTimeline;

namespace {

const QDateTime kNow(QDate(2026, 3, 1), QTime(21, 0), Qt::UTC);

QDateTime at(int hour, int minute, int second = 0)
{
    return QDateTime(kNow.date(), QTime(hour, minute, second), Qt::UTC);
}

QDateTime ago(qint64 milliseconds)
{
    return kNow.addMSecs(-milliseconds);
}

} // namespace

TEST(LiveCatchupTimeline, TheLiveEdgeIsNinetySecondsDeep)
{
    // The limit is inclusive: exactly 90,000 ms behind is live, one more is not. A position ahead
    // of the present is live too.
    EXPECT_TRUE(Timeline::isLive(ago(90000), kNow));
    EXPECT_FALSE(Timeline::isLive(ago(90001), kNow));
    EXPECT_TRUE(Timeline::isLive(kNow.addSecs(60), kNow));
}

TEST(LiveCatchupTimeline, WindowsEndWithTheirProgrammeOrAfterTwoHours)
{
    const QDateTime start = at(20, 0);
    // A programme end less than a minute after the start is disregarded, so 20:00:59 gives the
    // two-hour default of 22:00, while 20:01 is accepted.
    EXPECT_EQ(Timeline::windowEnd(start, at(20, 0, 59)), at(22, 0));
    EXPECT_EQ(Timeline::windowEnd(start, at(20, 1).toTimeZone(QTimeZone("Europe/Paris"))), at(20, 1));
    // QDateTime equality compares instants, so the Paris case above would pass in either zone; the
    // time spec needs its own check.
    EXPECT_EQ(Timeline::windowEnd(start, at(20, 1)).timeSpec(), Qt::UTC);
    EXPECT_EQ(Timeline::windowEnd(start, std::nullopt), at(22, 0));

    const QDateTime hourAgo = ago(3600000);
    // The next window opens once the position is within 60 s of the current end. A window that
    // ended only 30 s ago has no successor.
    EXPECT_EQ(Timeline::nextWindowStart(kNow, hourAgo.addSecs(-61), hourAgo), std::nullopt);
    EXPECT_EQ(Timeline::nextWindowStart(kNow, hourAgo.addSecs(-60), hourAgo), hourAgo);
    EXPECT_EQ(Timeline::nextWindowStart(kNow, ago(30000), ago(30000)), std::nullopt);
}

TEST(LiveCatchupTimeline, RestartsWithinTheArchiveOnly)
{
    EXPECT_FALSE(Timeline::canRestart(kNow, ago(89000), 0));
    // An archive of 0 days does not forbid a restart; 91 s back is allowed. With 7 days, exactly 7
    // days back still is.
    EXPECT_TRUE(Timeline::canRestart(kNow, ago(91000), 0));
    EXPECT_FALSE(Timeline::canRestart(kNow, kNow.addDays(-8), 7));
    EXPECT_TRUE(Timeline::canRestart(kNow, kNow.addDays(-7), 7));
}

TEST(LiveCatchupTimeline, BarStartsAtTheProgrammeOrAnHourBack)
{
    EXPECT_EQ(Timeline::barStart(kNow, at(20, 50), at(20, 30)), at(20, 30));
    // With no programme start the bar reaches back an hour from now, to 20:00, or further if the
    // position is older, as with 19:40. A programme start still ahead, 21:05, is ignored.
    EXPECT_EQ(Timeline::barStart(kNow, at(20, 10), std::nullopt), at(20, 0));
    EXPECT_EQ(Timeline::barStart(kNow, at(20, 50), std::nullopt), at(20, 0));
    EXPECT_EQ(Timeline::barStart(kNow, at(19, 40), std::nullopt), at(19, 40));
    EXPECT_EQ(Timeline::barStart(kNow, at(20, 50), at(21, 5)), at(20, 0));
}

TEST(LiveCatchupTimeline, SeeksStayBehindLiveOrReturnToIt)
{
    EXPECT_EQ(Timeline::seekTarget(ago(300000), kNow, ago(120000)), ago(120000));
    // No target means a return to live. From a position already inside the live edge, the same
    // request instead lands 90 s back, so that rewinding from live does leave it.
    EXPECT_EQ(Timeline::seekTarget(ago(300000), kNow, ago(30000)), std::nullopt);
    EXPECT_EQ(Timeline::seekTarget(ago(10000), kNow, ago(30000)), ago(90000));
}

TEST(LiveCatchupTimeline, FloorsToTheUtcMinute)
{
    const QDateTime local(QDate(2026, 3, 1), QTime(21, 7, 59, 999), Qt::LocalTime);
    const QDateTime floored = Timeline::floorToMinute(local);
    EXPECT_EQ(floored, QDateTime(QDate(2026, 3, 1), QTime(21, 7), Qt::LocalTime));
    EXPECT_EQ(floored.timeSpec(), Qt::UTC);
}
