/*
 * Checks MainLayoutTasks against fake hooks that record what they are asked, and MinuteClock
 * against a fake clock. Tests push events in through the hooks' signals or by direct calls, then
 * read the signals that come out and the recorded lists. Where a test relies on hook signals, it
 * calls start() first. NavigationIndex is one instance for the whole process, so the fixture sets
 * it to home before each test body.
 */
#include "core/navigation/main_layout_tasks.h"
#include "core/navigation/minute_clock.h"
#include "core/navigation/navigation_index.h"
#include "fake_clock.h"
#include "task_wait.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

class FakeProfile final : public ActiveProfileHook {
public:
    std::optional<int> activeProfileId() const override { return id; }
    // The id is stored before the signal goes out, so a slot that reads activeProfileId() gets the
    // new profile.
    void change(std::optional<int> newId)
    {
        id = newId;
        emit activeProfileChanged();
    }
    std::optional<int> id;
};

class FakeReminders final : public ReminderHook {
public:
    void refreshForProfile(int profileId) override { refreshed.append(profileId); }
    QCoro::Task<> dismissReminder(qint64 reminderId) override
    {
        dismissed.append(reminderId);
        co_return;
    }
    QCoro::Task<std::optional<PlayableChannelRef>> channelById(qint64 channelId) override
    {
        // Channel 7 is the one that exists; another id gives nullopt and leads to the not-found
        // path.
        if (channelId == 7)
            co_return PlayableChannelRef{7, QStringLiteral("News")};
        co_return std::nullopt;
    }
    QCoro::Task<bool> mayWatch(PlayableChannelRef channel) override
    {
        // Recorded before the answer, so `asked` also holds the channels that were refused.
        asked.append(channel.id);
        co_return !locked.contains(channel.id);
    }
    // One number serves as reminder id and channel id: trigger(7) is a reminder for the channel
    // that channelById() finds, while 1 to 3 point at none.
    void trigger(qint64 id)
    {
        EpgReminder reminder;
        reminder.id = id;
        reminder.channelId = id;
        reminder.title = QStringLiteral("Programme %1").arg(id);
        emit reminderTriggered(reminder);
    }
    QList<int> refreshed;
    QList<qint64> dismissed;
    // The channels behind a lock whose PIN is dismissed.
    QSet<qint64> locked;
    QList<qint64> asked;
};

class FakeNewEpisodes final : public NewEpisodesHook {
public:
    void syncRemoteUnseenBestEffort(int profileId) override { synced.append(profileId); }
    void change() { emit changed(); }
    QList<int> synced;
};

class FakeLastChannel final : public LastChannelHook {
public:
    bool openLastChannelOnLaunch() const override { return enabled; }
    QCoro::Task<QList<PlayableChannelRef>> recentlyViewedChannels() override
    {
        // Counts reads of the history, which tells an attempt that found nothing from one that did
        // not look.
        ++loads;
        co_return recent;
    }
    bool enabled = true;
    QList<PlayableChannelRef> recent;
    int loads = 0;
};

class FakeOffline final : public OfflineHook {
public:
    bool isOffline() const override { return offline; }
    bool offline = false;
};

struct Fixture {
    FakeClock clock;
    FakeProfile profile;
    FakeReminders reminders;
    FakeNewEpisodes newEpisodes;
    FakeLastChannel lastChannel;
    FakeOffline offline;
    // Holds pointers to the fakes above. Members are destroyed in reverse order, so the tasks go
    // before the hooks and the clock they use.
    MainLayoutTasks tasks{clock, {&profile, &reminders, &newEpisodes, &lastChannel, &offline}, nullptr};

    Fixture() { NavigationIndex::instance().setCurrentIndex(NavigationIndex::home); }
};

} // namespace

TEST(MainLayoutTasks, RemindersShowOneDialogAtATimeInArrivalOrder)
{
    Fixture f;
    f.tasks.start();
    QSignalSpy shown(&f.tasks, &MainLayoutTasks::showReminder);
    f.reminders.trigger(1);
    f.reminders.trigger(2);
    f.reminders.trigger(3);
    // The first reminder is shown at once; the other two wait in the queue, hence 2 pending.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown.at(0).at(0).value<EpgReminder>().id, 1);
    EXPECT_EQ(f.tasks.pendingReminderCount(), 2);
    // Each close brings up the next in the queue, so two closes raise the count from 1 to 3.
    f.tasks.reminderDialogClosed();
    f.tasks.reminderDialogClosed();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.at(1).at(0).value<EpgReminder>().id, 2);
    EXPECT_EQ(shown.at(2).at(0).value<EpgReminder>().id, 3);
    // The queue is empty now, so this close shows nothing and ends the showing state.
    f.tasks.reminderDialogClosed();
    EXPECT_FALSE(f.tasks.showingReminder());
}

TEST(MainLayoutTasks, WatchDismissesThenOpensTheChannelOrWarns)
{
    Fixture f;
    f.profile.id = 4;
    QSignalSpy opened(&f.tasks, &MainLayoutTasks::openPlayer);
    QSignalSpy missing(&f.tasks, &MainLayoutTasks::reminderChannelNotFound);
    EpgReminder known;
    known.id = 11;
    known.channelId = 7;
    ::waitFor(f.tasks.watchReminder(known));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.at(0).at(0).value<PlayableChannelRef>().name, QStringLiteral("News"));
    EpgReminder gone;
    gone.id = 12;
    // channelById() has no channel 99, so the warning signal is expected instead of the player.
    gone.channelId = 99;
    ::waitFor(f.tasks.watchReminder(gone));
    EXPECT_EQ(missing.size(), 1);
    // The reminder is dismissed either way, and the scheduler refreshed for the profile.
    EXPECT_EQ(f.reminders.dismissed, (QList<qint64>{11, 12}));
    // One refresh for each of the two watched reminders, both for profile 4.
    EXPECT_EQ(f.reminders.refreshed, (QList<int>{4, 4}));
}

// Watch on a locked channel asks its PIN first; dismissed, the reminder is kept and shows again.
TEST(MainLayoutTasks, ARemindersLockedChannelKeepsTheReminderUntilItPlays)
{
    Fixture f;
    f.profile.id = 4;
    f.tasks.start();
    f.reminders.locked.insert(7);
    QSignalSpy opened(&f.tasks, &MainLayoutTasks::openPlayer);
    QSignalSpy shown(&f.tasks, &MainLayoutTasks::showReminder);
    f.reminders.trigger(7);
    ASSERT_EQ(shown.size(), 1);
    const EpgReminder reminder = shown.at(0).at(0).value<EpgReminder>();
    // The dialog is closed before watching, as in use. Left open, it would make the returning
    // reminder wait in the queue and `shown` would stay at 1.
    f.tasks.reminderDialogClosed();
    ::waitFor(f.tasks.watchReminder(reminder));
    EXPECT_EQ(f.reminders.asked, QList<qint64>{7});
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(f.reminders.dismissed.isEmpty()) << "a reminder whose PIN was dismissed is not answered";
    ASSERT_EQ(shown.size(), 2) << "it shows again";
    EXPECT_EQ(shown.at(1).at(0).value<EpgReminder>().id, 7);

    // With the lock gone the same reminder goes through: it is dismissed once, and the player
    // opens.
    f.reminders.locked.clear();
    f.tasks.reminderDialogClosed();
    ::waitFor(f.tasks.watchReminder(reminder));
    EXPECT_EQ(f.reminders.dismissed, QList<qint64>{7});
    EXPECT_EQ(opened.size(), 1);
}

TEST(MainLayoutTasks, AutoOpenWaitsForAProfileAndIsAttemptedOnce)
{
    Fixture f;
    f.lastChannel.recent = {{3, QStringLiteral("Sport")}};
    QSignalSpy opened(&f.tasks, &MainLayoutTasks::openPlayer);
    f.tasks.start();
    // Without a profile the attempt is put off, not used up.
    f.tasks.firstFrame();
    EXPECT_FALSE(f.tasks.autoOpenAttempted());
    f.profile.change(5);
    // The fakes answer without suspending, so the whole chain has run by the time change()
    // returns.
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);
    EXPECT_EQ(f.reminders.refreshed, (QList<int>{5}));
    // A later profile must not pull the user to live TV again; `loads` staying at 1 shows the
    // history is not even read.
    f.profile.change(6);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(f.lastChannel.loads, 1);
}

TEST(MainLayoutTasks, AutoOpenOffOrEmptyHistoryStaysPut)
{
    Fixture off;
    off.lastChannel.enabled = false;
    off.profile.id = 5;
    ::waitFor(off.tasks.maybeAutoOpenLastChannel());
    // The setting being off uses up the attempt too, so turning it on afterwards loads nothing.
    EXPECT_TRUE(off.tasks.autoOpenAttempted());
    off.lastChannel.enabled = true;
    ::waitFor(off.tasks.maybeAutoOpenLastChannel());
    EXPECT_EQ(off.lastChannel.loads, 0);

    // A new fixture puts the shared index back to home, which the last check relies on. An empty
    // history uses up the attempt without navigating.
    Fixture empty;
    empty.profile.id = 5;
    QSignalSpy opened(&empty.tasks, &MainLayoutTasks::openPlayer);
    ::waitFor(empty.tasks.maybeAutoOpenLastChannel());
    EXPECT_TRUE(empty.tasks.autoOpenAttempted());
    EXPECT_EQ(opened.size(), 0);
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::home);
}

TEST(MainLayoutTasks, NewEpisodeChangesAreDebouncedAndResumeSyncsUnlessOffline)
{
    Fixture f;
    f.profile.id = 2;
    f.tasks.start();
    QSignalSpy reloads(&f.tasks, &MainLayoutTasks::newContentRefreshTriggered);
    // Changes come at 0, 100, up to 900 ms. No reload by 1000 ms means each change restarts the
    // wait; at 1300 ms, 400 ms after the last change, exactly one has come.
    for (int i = 0; i < 10; ++i) {
        f.newEpisodes.change();
        f.clock.advance(100ms);
    }
    EXPECT_EQ(reloads.size(), 0);
    f.clock.advance(300ms);
    EXPECT_EQ(reloads.size(), 1);
    f.tasks.resumed();
    EXPECT_EQ(f.newEpisodes.synced, (QList<int>{2}));
    // Offline, resuming leaves the list at its single entry.
    f.offline.offline = true;
    f.tasks.resumed();
    EXPECT_EQ(f.newEpisodes.synced.size(), 1);
}

TEST(MainLayoutTasks, SelectingAndBackToHome)
{
    Fixture f;
    // False tells the caller that home was already current and nothing changed.
    EXPECT_FALSE(f.tasks.backToHome());
    f.tasks.selectDestination(NavigationIndex::movies);
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::movies);
    // Selecting the current destination again keeps it.
    f.tasks.selectDestination(NavigationIndex::movies);
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::movies);
    EXPECT_TRUE(f.tasks.backToHome());
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::home);
}

TEST(MinuteClock, NextMinuteCarriesIntoTheNextHourDayAndMonth)
{
    // One minute on from 23:59 on 31 January is 00:00 on 1 February, with the 30 seconds dropped.
    const QDateTime late(QDate(2026, 1, 31), QTime(23, 59, 30), Qt::LocalTime);
    EXPECT_EQ(MinuteClock::nextMinute(late), QDateTime(QDate(2026, 2, 1), QTime(0, 0), Qt::LocalTime));
    // Milliseconds are dropped as well: 10:59:59.500 gives 11:00:00.000.
    const QDateTime almost(QDate(2026, 3, 4), QTime(10, 59, 59, 500), Qt::LocalTime);
    EXPECT_EQ(MinuteClock::nextMinute(almost), QDateTime(QDate(2026, 3, 4), QTime(11, 0), Qt::LocalTime));
}

TEST(MinuteClock, OneTimerToTheNextMinuteAtATime)
{
    FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(10, 59, 59, 500), Qt::LocalTime));
    MinuteClock minuteClock(clock);
    EXPECT_TRUE(minuteClock.hasPendingTimer());
    EXPECT_EQ(minuteClock.pendingDelay(), 500ms);
    clock.advance(500ms);
    // At exactly 11:00:00 the next minute is 60000 ms away, not 0; a zero delay would fire over
    // and over.
    minuteClock.fire();
    EXPECT_EQ(minuteClock.now().time(), QTime(11, 0));
    EXPECT_EQ(minuteClock.pendingDelay(), 60000ms);
}

TEST(MinuteClock, ANewFormatShowsAtOnceNotAtTheNextMinute)
{
    FakeClock clock(QDateTime(QDate(2026, 3, 4), QTime(15, 7, 20), Qt::LocalTime));
    MinuteClock minuteClock(clock);
    minuteClock.setProperty("format", QStringLiteral("24h"));
    EXPECT_EQ(minuteClock.text(), QStringLiteral("15:07"));
    QSignalSpy changed(&minuteClock, &MinuteClock::nowChanged);
    minuteClock.setProperty("format", QStringLiteral("12h"));
    EXPECT_EQ(changed.size(), 1) << "the view hears of it";
    // Only the start is compared, which leaves open how the half of the day is written.
    EXPECT_TRUE(minuteClock.text().startsWith(QStringLiteral("3:07"))) << minuteClock.text().toStdString();
    // From 15:07:20 to 15:08:00 is 40 s; the new format neither restarts nor drops the timer.
    EXPECT_EQ(minuteClock.pendingDelay(), 40000ms) << "the minute timer stays as it was";
}
