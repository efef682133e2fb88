// The times of a live programme as rows and banner show them: progress, minutes left and the range.
#include "features/tv/domain/live_epg_format.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

// Both values are worked out against the fake clock. Progress is elapsed time over length: 900 s
// into a 3600 s programme gives 0.25, held between 0 and 1, and a programme with no length or a
// negative one gives 0. Minutes left run to the end and drop the part minute, so 59 s gives 0, and
// 1200 s gives 20 even before the start.
TEST(LiveEpgFormat, ProgressAndMinutesLeftFollowTheClockInWholeSecondsAndMinutes)
{
    FakeClock clock;
    const QDateTime now = clock.now();
    struct Case {
        const char *what;
        qint64 startOffset;
        qint64 endOffset;
        double progress;
        int minutesLeft;
    };
    const Case cases[] = {
        {"a quarter through", -900, 2700, 0.25, 45},
        {"ends in 59 s", -60, 59, 60.0 / 119.0, 0},
        {"ends in 61 s", -60, 61, 60.0 / 121.0, 1},
        {"has ended", -3600, -60, 1.0, 0},
        {"not yet begun", 600, 1200, 0.0, 20},
        {"ends before it starts", 0, -10, 0.0, 0},
        {"lasts no second", 0, 0, 0.0, 0},
    };
    for (const Case &c : cases) {
        const QDateTime start = now.addSecs(c.startOffset);
        const QDateTime end = now.addSecs(c.endOffset);
        EXPECT_DOUBLE_EQ(LiveEpgFormat::progressFraction(start, end, clock), c.progress) << c.what;
        EXPECT_EQ(LiveEpgFormat::minutesRemaining(end, clock), c.minutesLeft) << c.what;
    }
}

TEST(LiveEpgFormat, TheTimeRangeIsLocalOnTheTwentyFourHourClock)
{
    // Adding 13 h 40 min to 09:05 shows hours past noon staying on the 24-hour clock.
    const QDateTime start(QDate(2026, 12, 19), QTime(9, 5), Qt::LocalTime);
    EXPECT_EQ(LiveEpgFormat::timeRange(start, start.addSecs(13 * 3600 + 40 * 60)), QStringLiteral("09:05 - 22:45"));
    EXPECT_EQ(LiveEpgFormat::timeRange(start.toUTC(), start.addSecs(60).toUTC()), QStringLiteral("09:05 - 09:06"));
}
