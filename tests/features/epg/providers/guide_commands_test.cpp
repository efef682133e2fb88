/*
 * Runs the guide's commands against the real offset and reminder repositories on a test database.
 * Storing an offset for a channel or a source moves two refresh counters that the guides can
 * watch, and shifts the reminders already scheduled by the difference between the old and the new
 * effective offset. The first fixture covers offsets and counters alone; the second also gives the
 * commands the reminders repository. The clock is not advanced, so programme times can be compared
 * exactly.
 */
#include "features/epg/data/offsets/epg_offsets_repository.h"
#include "features/epg/domain/guide/epg_reminder_key.h"
#include "features/epg/providers/epg_refresh_trigger.h"
#include "features/epg/providers/guide/epg_guide_triggers.h"
#include "features/epg/providers/guide/guide_commands.h"

#include "core/providers/provider_container.h"
#include "features/epg/epg_test_support.h"
#include "support/signed_in_session.h"

#include <gtest/gtest.h>

namespace {

class GuideCommandsTest : public EpgDatabaseTest {
protected:
    GuideCommandsTest() { channel = addChannel(QStringLiteral("TF1"), QStringLiteral("tf1.fr")); }
    // Background work of the repositories may still use the database, the client and the session,
    // so it is finished before the members are destroyed.
    ~GuideCommandsTest() override
    {
        ::waitFor(offsets.drainBackgroundWork());
        ::waitFor(reminders.drainBackgroundWork());
    }

    int counter(const Provider<ValueHolder> &provider) { return providers.read(provider)->value().toInt(); }
    int effectiveOffset() { return ::waitFor(offsets.getEffectiveOffsetForChannel(channel, profileId)); }

    HttpClient backend;
    FixedSession session;
    // The repositories are built on the members above them, so the client and the session must
    // stay declared first: members are built in this order and destroyed in reverse.
    EpgOffsetsRepository offsets{{.db = *db, .backend = backend, .session = session, .clock = clock}};
    EpgRemindersRepository reminders{{.db = *db, .backend = backend, .session = session, .clock = clock}};
    ProviderContainer providers{clock};
    GuideCommands commands{providers, &offsets};
    qint64 channel = 0;
};

class GuideCommandsRemindersTest : public GuideCommandsTest {
protected:
    GuideCommandsRemindersTest() { commands.reminders = &reminders; }

    // Counted from the fake clock, so the same number of hours names the same instant throughout a
    // test.
    QDateTime inHours(int hours) const { return clock.now().addSecs(3600 * hours); }
    void remind(qint64 channelId, const QDateTime &start)
    {
        ::waitFor(commands.remindOf(profileId, channelId, QStringLiteral("News"), start, start.addSecs(1800)));
    }
    // The bells the guides light.
    QSet<QString> bells() { return scheduledReminderKeys(::waitFor(reminders.getScheduledReminders(profileId))); }
};

TEST_F(GuideCommandsTest, AStoredOffsetMovesBothCounters)
{
    ::waitFor(commands.setChannelOffset(profileId, channel, 90));
    EXPECT_EQ(effectiveOffset(), 90);
    EXPECT_EQ(counter(epgOffsetsRefreshTriggerProvider), 1);
    EXPECT_EQ(counter(epgRefreshTriggerProvider), 1);
}

TEST_F(GuideCommandsTest, AChannelSetToZeroShowsNoShiftWhateverItsSource)
{
    ::waitFor(commands.setSourceOffset(profileId, playlistId, 60));
    // The channel has no offset of its own yet, so it takes the 60 minutes of its source.
    EXPECT_EQ(effectiveOffset(), 60);
    ::waitFor(commands.setChannelOffset(profileId, channel, 0));
    // A stored 0 is a value and not the lack of one: it hides the source's 60 instead of falling
    // back to it.
    EXPECT_EQ(effectiveOffset(), 0);
    EXPECT_EQ(counter(epgOffsetsRefreshTriggerProvider), 2);
}

// A missing profile and profile 0 are ignored quietly, while channel 0 with a valid profile
// throws. In each case the counters must stay at 0, so they may move only after a successful
// store.
TEST_F(GuideCommandsTest, NothingMovesWithoutAProfileOrOnAFailedStore)
{
    ::waitFor(commands.setChannelOffset(std::nullopt, channel, 30));
    ::waitFor(commands.setChannelOffset(0, channel, 30));
    EXPECT_THROW(::waitFor(commands.setChannelOffset(profileId, 0, 30)), std::invalid_argument);
    EXPECT_EQ(effectiveOffset(), 0);
    EXPECT_EQ(counter(epgOffsetsRefreshTriggerProvider), 0);
    EXPECT_EQ(counter(epgRefreshTriggerProvider), 0);
}

TEST_F(GuideCommandsRemindersTest, TheBellFollowsItsProgrammeAcrossAnOffsetChange)
{
    const qint64 other = addChannel(QStringLiteral("France 2"), QStringLiteral("france2.fr"));
    // Two programmes an hour apart: moving by an hour must not let one reminder take the other's place.
    remind(channel, inHours(3));
    // Moved by 60 minutes, the reminder at 3 h lands on the place this one holds at 4 h, while
    // this one goes to 5 h. Both must survive whichever is moved first.
    remind(channel, inHours(4));
    remind(other, inHours(3));

    ::waitFor(commands.setChannelOffset(profileId, channel, 60));
    EXPECT_EQ(bells(), (QSet<QString>{epgReminderProgramKey(channel, inHours(4)), epgReminderProgramKey(channel, inHours(5)),
                                      epgReminderProgramKey(other, inHours(3))}));
    const std::vector<EpgReminder> stored = ::waitFor(reminders.getScheduledReminders(profileId));
    for (const EpgReminder &reminder : stored) {
        // The reminder time and the programme's end move with the start: still five minutes ahead,
        // still half an hour long.
        EXPECT_EQ(reminder.remindAt.secsTo(reminder.programStart), 5 * 60) << reminder.channelId;
        EXPECT_EQ(reminder.programStart.secsTo(*reminder.programEnd), 1800) << reminder.channelId;
    }

    // A source offset reaches the channel without its own offset only; the channel's 0 wins over it.
    ::waitFor(commands.setChannelOffset(profileId, channel, 0));
    ::waitFor(commands.setSourceOffset(profileId, playlistId, -120));
    // Going from 60 back to 0 returns the channel's reminders from 4 h and 5 h to 3 h and 4 h. The
    // source's -120 then moves only the other channel, from 3 h to 1 h.
    EXPECT_EQ(bells(), (QSet<QString>{epgReminderProgramKey(channel, inHours(3)), epgReminderProgramKey(channel, inHours(4)),
                                      epgReminderProgramKey(other, inHours(1))}));
}

TEST_F(GuideCommandsRemindersTest, AMovedReminderTakesThePlaceOfACancelledOneAndNeverRemindsInThePast)
{
    // This reminder is cancelled next, and its slot at 2 h is where the one at 1 h arrives after
    // the shift of 60 minutes.
    remind(channel, inHours(2));
    ::waitFor(commands.cancelReminder(profileId, channel, inHours(2)));
    remind(channel, inHours(1));

    ::waitFor(commands.setChannelOffset(profileId, channel, 60));
    EXPECT_EQ(bells(), QSet<QString>{epgReminderProgramKey(channel, inHours(2))});
    ::waitFor(commands.setChannelOffset(profileId, channel, -120));
    const std::vector<EpgReminder> stored = ::waitFor(reminders.getScheduledReminders(profileId));
    ASSERT_EQ(stored.size(), 1u);
    // From +60 to -120 is a shift of -180 minutes, which takes the start from 2 h to one hour ago.
    EXPECT_EQ(stored[0].programStart, inHours(-1));
    // Five minutes before that start would be 65 minutes ago, so the reminder time is held at the
    // present.
    EXPECT_EQ(stored[0].remindAt, clock.now());
}

} // namespace
