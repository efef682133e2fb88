/*
 * Checks small pieces of guide logic without a database or a window: how a time offset is written
 * and offered, which key ties a reminder to a programme, and when a phone's channel list asks for
 * more rows. The functions are called with plain values; the paging object alone keeps state from
 * one call to the next.
 */
#include "features/epg/domain/guide/epg_offset_label.h"
#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/tv_guide/domain/guide_channel_paging.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(GuideOffsetLabel, ReadsInHoursAndMinutes)
{
    // Minutes after an hour are padded, so 65 reads "+1h05", and a whole hour drops them.
    const std::vector<std::pair<int, QString>> cases = {
        {0, "0 min"}, {45, "+45 min"}, {-120, "-2h"}, {90, "+1h30"}, {65, "+1h05"}, {-360, "-6h"}, {-5, "-5 min"},
    };
    for (const auto &[minutes, expected] : cases)
        EXPECT_EQ(formatEpgOffsetValue(minutes), expected) << minutes;
}

TEST(GuideOffsetLabel, TheChipReadsInTheUiLanguage)
{
    const AppLocalizationsFr french;
    const AppLocalizationsEn english;
    EXPECT_EQ(epgOffsetChipLabel(french, 0), QStringLiteral("EPG auto"));
    EXPECT_EQ(epgOffsetChipLabel(english, 0), QStringLiteral("EPG auto"));
    EXPECT_EQ(epgOffsetChipLabel(french, 90), QStringLiteral("EPG +1h30"));
    EXPECT_EQ(epgOffsetChipLabel(english, -120), QStringLiteral("EPG -2h"));
}

TEST(GuideOffsetLabel, ChoicesSpanSixHoursEachWayAndKeepTheCurrentValue)
{
    const QList<int> grid = EpgOffsetChoices::around(0);
    // From -360 to 360 in steps of 15 minutes makes 720 / 15 + 1 = 49 values. A current offset of
    // 7 is off that grid and is slotted in right after 0.
    EXPECT_EQ(grid.size(), 49);
    EXPECT_EQ(grid.first(), -360);
    EXPECT_EQ(grid.last(), 360);
    const QList<int> odd = EpgOffsetChoices::around(7);
    EXPECT_EQ(odd.size(), 50);
    EXPECT_EQ(odd.indexOf(7), odd.indexOf(0) + 1);
}

TEST(GuideReminderKey, MatchesToTheMinuteWhateverTheZone)
{
    const QDateTime start(QDate(2026, 5, 4), QTime(20, 0), Qt::UTC);
    EXPECT_EQ(epgReminderProgramKey(12, start), epgReminderProgramKey(12, start.addSecs(37)));
    EXPECT_EQ(epgReminderProgramKey(12, start), epgReminderProgramKey(12, start.toTimeZone(QTimeZone("Europe/Paris"))));
    EXPECT_NE(epgReminderProgramKey(12, start), epgReminderProgramKey(12, start.addSecs(60)));
    EXPECT_NE(epgReminderProgramKey(12, start), epgReminderProgramKey(13, start));
    // One millisecond before the epoch belongs to minute -1. Division that rounds toward zero
    // would give 0 and share a key with the minute after it.
    EXPECT_EQ(epgReminderProgramKey(3, QDateTime::fromMSecsSinceEpoch(-1, Qt::UTC)), QStringLiteral("3|-1"));
}

TEST(GuideReminderKey, OnlyScheduledRemindersLightTheBell)
{
    EpgReminder scheduled;
    scheduled.channelId = 4;
    // The 15 seconds must vanish from the key, which is compared with 21:00 exactly.
    scheduled.programStart = QDateTime(QDate(2026, 5, 4), QTime(21, 0, 15), Qt::UTC);
    scheduled.status = QStringLiteral("scheduled");
    EpgReminder cancelled = scheduled;
    cancelled.channelId = 5;
    cancelled.status = QStringLiteral("cancelled");
    const QSet<QString> keys = scheduledReminderKeys({scheduled, cancelled});
    EXPECT_EQ(keys, QSet<QString>({epgReminderProgramKey(4, QDateTime(QDate(2026, 5, 4), QTime(21, 0), Qt::UTC))}));
}

TEST(PhoneGuidePaging, GrowsOncePerArrivedPage)
{
    PhoneGuidePaging paging;
    EXPECT_FALSE(paging.onScrolled(700, 1000, 80, 200));
    EXPECT_TRUE(paging.onScrolled(750, 1000, 80, 200));
    // The limit grows by 80, and the mark records the 80 rows present at the time of asking. While
    // the row count equals the mark, scrolling asks nothing more.
    EXPECT_EQ(paging.limit, 160);
    EXPECT_EQ(paging.mark, 80);
    // The next page has not arrived yet: further notifications ask nothing more.
    EXPECT_FALSE(paging.onScrolled(900, 1000, 80, 200));
    EXPECT_TRUE(paging.onScrolled(1800, 2000, 160, 200));
    EXPECT_EQ(paging.limit, 240);
    // All 200 rows are there, so even the very end of the list asks for nothing.
    EXPECT_FALSE(paging.onScrolled(2000, 2000, 200, 200));
    EXPECT_FALSE(PhoneGuidePaging{}.onScrolled(0, 0, 80, 200));
    paging.reset();
    EXPECT_EQ(paging.limit, 80);
    EXPECT_EQ(paging.mark, 0);
}

} // namespace
