/*
 * Runs the reminder scheduler against a store in a test database, under a clock that the tests
 * move by hand. The tests store reminders through remind or remindAt, start a scheduler, advance
 * the clock and then let the Qt event loop run so that timers and queued work can act. Outcomes
 * are read in two places: the spy collects what the latest scheduler emits, and the repository
 * shows the status left on the row. A scheduler that is already running is told of changed
 * reminders by an explicit refresh, so the order is store, refresh, advance.
 */
#include "features/epg/services/epg_reminder_scheduler_service.h"

#include "features/epg/epg_test_support.h"

#include <QSignalSpy>
#include <QTest>

using namespace std::chrono_literals;

namespace {

// The scheduler over the real reminders store; "restarting" makes a new scheduler over the same file,
// as the next start of the application does.
class ReminderSchedulerTest : public EpgDatabaseTest {
protected:
    ReminderSchedulerTest()
    {
        session.token.reset();
        channel = addChannel(QStringLiteral("TF1"), QStringLiteral("tf1.fr"));
    }

    // Takes the programme's start in minutes from the clock's present time. The reminder itself is
    // due minutesBefore earlier: a start in 30 minutes with the default 5 is due in 25.
    EpgReminder remind(const QString &title, qint64 startsInMinutes, int minutesBefore = 5)
    {
        return remindAt(title, clock.now().addSecs(startsInMinutes * 60), minutesBefore);
    }
    EpgReminder remindAt(const QString &title, const QDateTime &start, int minutesBefore = 5)
    {
        EpgRemindersRepository::ReminderRequest request;
        request.action = QStringLiteral("watch");
        request.channelId = channel;
        request.profileId = profileId;
        request.programStart = start;
        request.remindBeforeMinutes = minutesBefore;
        request.title = title;
        return ::waitFor(reminders.upsertReminder(request));
    }
    std::unique_ptr<EpgReminderSchedulerService> startScheduler()
    {
        // The scheduler asks this callback for the active profile, which here is the fixture's own
        // profile throughout.
        auto scheduler = std::make_unique<EpgReminderSchedulerService>(reminders, [this] { return std::optional<qint64>(profileId); }, clock);
        // The spy is attached before start(), because overdue reminders are published during
        // start() and would otherwise be missed. Replacing the old spy also sets the count back to
        // zero, so a test sees what this scheduler emitted and nothing from the one before.
        fired = std::make_unique<QSignalSpy>(scheduler.get(), &EpgReminderSchedulerService::reminderTriggered);
        ::waitFor(scheduler->start());
        return scheduler;
    }
    QStringList firedTitles() const
    {
        QStringList titles;
        for (const QList<QVariant> &call : *fired)
            titles << call.at(0).value<EpgReminder>().title;
        return titles;
    }
    // The id must belong to a stored reminder, since the result is dereferenced without a check.
    QString statusOf(qint64 id) { return ::waitFor(reminders.getReminderById(id))->status; }

    HttpClient backend;
    FixedSession session;
    // Declared after the backend and the session it is given, because members are built in the
    // order of their declaration.
    EpgRemindersRepository reminders{{.db = *db, .backend = backend, .session = session, .clock = clock}};
    std::unique_ptr<QSignalSpy> fired;
    qint64 channel = 0;
};

} // namespace

TEST_F(ReminderSchedulerTest, AReminderFiresAtItsTimeOnTheClockAndOnlyOnce)
{
    const EpgReminder news = remind(QStringLiteral("News"), 30);
    EXPECT_EQ(news.remindAt, clock.now().addSecs(25 * 60));
    auto scheduler = startScheduler();
    ASSERT_TRUE(scheduler->isArmed());

    // One minute short of the 25 at which the reminder is due. The wait that follows runs the
    // event loop, so a timer set too early would have its chance to fire and fail the test.
    clock.advance(24min);
    QTest::qWait(50);
    EXPECT_TRUE(fired->isEmpty());

    clock.advance(1min);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired->size() == 1; }, 20000));
    EXPECT_EQ(firedTitles(), QStringList{QStringLiteral("News")});
    const EpgReminder triggered = fired->at(0).at(0).value<EpgReminder>();
    EXPECT_EQ(triggered.status, "triggered");
    // Exact equality works because the clock stands still while the event loop runs.
    EXPECT_EQ(triggered.triggeredAt, clock.now());
    // Disarming is waited for, as it need not have happened yet when the signal is seen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !scheduler->isArmed(); }, 20000)) << "nothing else is scheduled";

    // Well past the start of the programme, a forced refresh must still pass over the reminder
    // that was already triggered.
    clock.advance(2h);
    ::waitFor(scheduler->refreshForActiveProfile());
    QTest::qWait(50);
    EXPECT_EQ(fired->size(), 1);
}

TEST_F(ReminderSchedulerTest, RemindersThatCameDueWhileClosedFireAtTheNextStartInTheirOrderAndNeverAgain)
{
    // Stored in the reverse of their due order: this one is due after 45 minutes, the next after
    // 15, so the expected order cannot come from the order of insertion.
    remind(QStringLiteral("Late film"), 50);
    remind(QStringLiteral("Early news"), 20);
    remind(QStringLiteral("Tomorrow"), 24 * 60);
    ::waitFor(startScheduler()->drainBackgroundWork());
    EXPECT_TRUE(fired->isEmpty());

    // Passes the 15 and 45 minute marks but not the one at 23 hours 55 minutes.
    clock.advance(3h);
    auto restarted = startScheduler();
    // Checked without running the event loop again: start() has published the overdue reminders by
    // the time it completes.
    EXPECT_EQ(firedTitles(), (QStringList{QStringLiteral("Early news"), QStringLiteral("Late film")}));
    EXPECT_TRUE(restarted->isArmed()) << "armed for tomorrow's reminder";
    // The old scheduler is released before the next start, so that two never work on the same
    // store.
    restarted.reset();

    auto again = startScheduler();
    EXPECT_TRUE(fired->isEmpty()) << "a fired reminder does not fire after another restart";
    // Looking two days ahead covers all three reminders, so a single result shows that the two
    // fired ones have left the scheduled state.
    const auto due = ::waitFor(reminders.getDueScheduledReminders(clock.now().addDays(2), profileId));
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].title, "Tomorrow");
}

TEST_F(ReminderSchedulerTest, ARefreshDuringAPassIsNotLostAndCancellingLeavesNoTimer)
{
    auto scheduler = startScheduler();
    EXPECT_FALSE(scheduler->isArmed());
    const EpgReminder soon = remind(QStringLiteral("Soon"), 10);
    // The second request is made straight after the first, while that pass may still be running.
    // Draining waits for the work of both before the timer is checked.
    scheduler->startRefreshForProfile(profileId);
    scheduler->startRefreshForProfile(profileId);
    ::waitFor(scheduler->drainBackgroundWork());
    EXPECT_TRUE(scheduler->isArmed());

    ::waitFor(reminders.cancelReminderForProgram(channel, profileId, soon.programStart));
    ::waitFor(scheduler->refreshForProfile(profileId));
    // The cancellation went to the store alone; the refresh is what makes the scheduler drop its
    // timer.
    EXPECT_FALSE(scheduler->isArmed());
    EXPECT_EQ(statusOf(soon.id), "cancelled");

    remind(QStringLiteral("Soon"), 10);
    ::waitFor(scheduler->refreshForProfile(profileId));
    // Disposed while the reminder is still five minutes from due; the hour that follows would have
    // fired it.
    scheduler->dispose();
    clock.advance(1h);
    QTest::qWait(50);
    EXPECT_TRUE(fired->isEmpty()) << "nothing is published after dispose";
}

// The guides show a reminder on the programme whose start lies in the same minute. Removing it there
// removes that programme's reminder only: the one of its start, else the one stored nearest to it some
// seconds off (synced from another device); another programme starting in that minute keeps its own.
TEST_F(ReminderSchedulerTest, RemovingAProgrammesReminderRemovesThatOneOnly)
{
    // Rounds down to the full minute and adds 30 minutes: 12:00:40 gives 12:30:00. An offset of 30
    // seconds then stays inside that minute and one of 60 seconds falls into the next.
    const QDateTime guideStart = QDateTime::fromSecsSinceEpoch((clock.now().toSecsSinceEpoch() / 60 + 30) * 60);
    const EpgReminder headlines = remindAt(QStringLiteral("Headlines"), guideStart);
    const EpgReminder film = remindAt(QStringLiteral("Film"), guideStart.addSecs(30));
    const EpgReminder next = remindAt(QStringLiteral("Next programme"), guideStart.addSecs(60));
    auto scheduler = startScheduler();

    ::waitFor(reminders.cancelReminderForProgram(channel, profileId, guideStart));
    ::waitFor(scheduler->refreshForProfile(profileId));
    EXPECT_EQ(statusOf(headlines.id), "cancelled");
    EXPECT_EQ(statusOf(film.id), "scheduled") << "the other programme of that minute keeps its reminder";
    EXPECT_EQ(statusOf(next.id), "scheduled");

    // No reminder is stored at exactly this start, so the nearest one in the minute is taken: 20
    // seconds off wins over 50.
    const QDateTime laterStart = guideStart.addSecs(3600);
    const EpgReminder synced = remindAt(QStringLiteral("Synced"), laterStart.addSecs(20));
    const EpgReminder farther = remindAt(QStringLiteral("Farther"), laterStart.addSecs(50));
    ::waitFor(reminders.cancelReminderForProgram(channel, profileId, laterStart));
    EXPECT_EQ(statusOf(synced.id), "cancelled") << "stored some seconds off the guide's start";
    EXPECT_EQ(statusOf(farther.id), "scheduled");

    // The start's own reminder, removed before, no longer stands for the bell: the scheduled one does.
    const QDateTime thirdStart = guideStart.addSecs(7200);
    remindAt(QStringLiteral("Removed before"), thirdStart);
    ::waitFor(reminders.cancelReminderForProgram(channel, profileId, thirdStart));
    const EpgReminder resynced = remindAt(QStringLiteral("Synced again"), thirdStart.addSecs(10));
    ::waitFor(reminders.cancelReminderForProgram(channel, profileId, thirdStart));
    EXPECT_EQ(statusOf(resynced.id), "cancelled");

    // A reminder that fired is still its programme's own: removing it leaves the other one of the minute.
    const QDateTime fourthStart = guideStart.addSecs(10800);
    const EpgReminder rang = remindAt(QStringLiteral("Rang"), fourthStart);
    ::waitFor(reminders.updateReminderStatus(rang.id, EpgRemindersRepository::kTriggered, clock.now()));
    const EpgReminder neighbour = remindAt(QStringLiteral("Neighbour"), fourthStart.addSecs(40));
    ::waitFor(reminders.cancelReminderForProgram(channel, profileId, fourthStart));
    EXPECT_EQ(statusOf(rang.id), "cancelled");
    EXPECT_EQ(statusOf(neighbour.id), "scheduled") << "another programme's reminder still rings";

    ::waitFor(scheduler->refreshForProfile(profileId));
    // Headlines would have been due 30 seconds before Film. Film is due at most 25 minutes 30
    // seconds from now, so 26 minutes reach it. Next programme may or may not be due as well,
    // depending on the seconds lost in rounding, which is why the first title alone is compared.
    clock.advance(26min);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fired->isEmpty(); }, 20000));
    QTest::qWait(50);
    EXPECT_EQ(firedTitles().front(), QStringLiteral("Film")) << "the removed one does not fire";
}
