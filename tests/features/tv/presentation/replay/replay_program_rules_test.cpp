/*
 * Checks the rules that turn a channel's guide into the replay list, called as plain functions
 * without a sheet or sources. The channel's catch-up days give a lookback, and the lookback and
 * the clock decide which programmes stay. Programmes are then grouped by day, with older days
 * collapsed and each day given a label. Expected texts rest on fixed dates in March 2026 and on
 * explicit locales, so they do not vary with the machine's date or language.
 */
#include "fake_replay_sheet_sources.h"
#include "features/tv/presentation/replay/replay_program_rules.h"

#include <gtest/gtest.h>

namespace R = replay_program_rules;
using replay_fixture::programme;

namespace {

Channel catchupChannel(std::optional<qint64> days)
{
    Channel channel;
    channel.streamUrl = QStringLiteral("http://iptv.example:8080/live/USER/PASS/12345.ts");
    channel.catchupType = QStringLiteral("xtream");
    channel.catchupDays = days;
    return channel;
}

} // namespace

TEST(ReplayProgramRules, OnlyFinishedProgrammesWithinTheLookbackAreKeptNewestFirst)
{
    FakeClock clock(QDateTime(QDate(2026, 3, 10), QTime(20, 0)));
    const QDateTime now = clock.now();
    EXPECT_EQ(R::lookbackDays(catchupChannel(3)), 3);
    // Zero days is treated like no value at all: both fall back to a week.
    EXPECT_EQ(R::lookbackDays(catchupChannel(0)), 7);
    EXPECT_EQ(R::lookbackDays(catchupChannel(std::nullopt)), 7);

    // At 20:00 on 10 March, three days reach back to 20:00 on 7 March, so Old, on the 6th, drops
    // out. Running ends at 20:50 and Next has not begun. Evening (17:00) and Morning (10:00)
    // remain.
    const QList<Program> guide{programme(QStringLiteral("Old"), now.addDays(-4), 60),
                               programme(QStringLiteral("Evening"), now.addSecs(-3 * 3600), 60),
                               programme(QStringLiteral("Running"), now.addSecs(-600), 60),
                               programme(QStringLiteral("Morning"), now.addSecs(-10 * 3600), 60),
                               programme(QStringLiteral("Next"), now.addSecs(600), 60)};
    QStringList titles;
    for (const Program &p : R::replayable(catchupChannel(3), guide, clock))
        titles << p.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Evening"), QStringLiteral("Morning")}))
        << "a running programme, a later one and one beyond three days are left out";
}

TEST(ReplayProgramRules, DaysNewestFirstWithTheTwoNewestOpenAndTheirLabels)
{
    const QDateTime base(QDate(2026, 3, 10), QTime(9, 5));
    QList<Program> programmes;
    for (int day = 0; day < 5; ++day)
        programmes << programme(QStringLiteral("P%1").arg(day), base.addDays(-day), 85);
    // Appended after the oldest day although it belongs to the newest, so grouping must join it to
    // 10 March: five days, not six.
    programmes << programme(QStringLiteral("Late"), base.addSecs(3600), 30);
    const QList<R::Day> days = R::groupByDay(programmes);
    ASSERT_EQ(days.size(), 5);
    EXPECT_EQ(days.first().date, QDate(2026, 3, 10));
    EXPECT_EQ(days.first().programmes.size(), 2);
    EXPECT_EQ(R::initiallyCollapsed(days), (QSet<QDate>{QDate(2026, 3, 8), QDate(2026, 3, 7), QDate(2026, 3, 6)}));

    const QDate today(2026, 3, 10);
    const QLocale french(QLocale::French);
    EXPECT_EQ(R::dayLabel(today, today, french, QStringLiteral("Aujourd'hui"), QStringLiteral("Hier")),
              QStringLiteral("Aujourd'hui"));
    EXPECT_EQ(R::dayLabel(today.addDays(-1), today, french, QStringLiteral("Aujourd'hui"), QStringLiteral("Hier")),
              QStringLiteral("Hier"));
    EXPECT_EQ(R::dayLabel(QDate(2026, 3, 6), today, QLocale(QLocale::English), QStringLiteral("Today"),
                          QStringLiteral("Yesterday")),
              QStringLiteral("Fri, Mar 6"));
    EXPECT_EQ(R::dayHeaderText(QStringLiteral("Aujourd'hui"), 12), QStringLiteral("Aujourd'hui (12)"));
}

TEST(ReplayProgramRules, RowTimesAndTheUnconfirmedNote)
{
    EXPECT_EQ(R::timesText(programme(QString(), QDateTime(QDate(2026, 3, 10), QTime(9, 5)), 85)),
              QStringLiteral("09:05 - 10:30"));
    // 23:30 plus 75 minutes passes midnight; the end is shown as a bare time with no mark of the
    // next day.
    EXPECT_EQ(R::timesText(programme(QString(), QDateTime(QDate(2026, 3, 10), QTime(23, 30)), 75)),
              QStringLiteral("23:30 - 00:45"));
    const Program unknown = programme(QString(), QDateTime::currentDateTime(), 30);
    EXPECT_TRUE(R::availabilityUnconfirmed(catchupChannel(std::nullopt), unknown));
    EXPECT_TRUE(R::availabilityUnconfirmed(catchupChannel(0), unknown));
    EXPECT_FALSE(R::availabilityUnconfirmed(catchupChannel(3), unknown));
    // An explicit archive answer, even a negative one, settles the question, so the note is
    // dropped although the channel states no days.
    EXPECT_FALSE(R::availabilityUnconfirmed(catchupChannel(std::nullopt),
                                            programme(QString(), QDateTime::currentDateTime(), 30, false)));
}
