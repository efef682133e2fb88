// A guide reminder in the real player: signed in on the development backend, a reminder whose time
// passed while the player was closed fires when its profile's reminders are scheduled, the main layout
// shows it, and answering it with the keyboard dismisses it for good.
#include "features/epg/services/epg_reminder_scheduler_service.h"

#include "core/database/app_database.h"
#include "core/database/tables/channels_table.h"
#include "core/database/tables/playlists_table.h"
#include "core/database/tables/profiles_table.h"
#include "core/di/service_locator.h"
#include "features/epg/data/reminders/epg_reminders_repository.h"

#include "dev_backend_process.h"
#include "gui/gui_window.h"
#include "gui/signed_in_player.h"
#include "task_wait.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

bool isShown(gui::GuiWindow &window, const QString &objectName)
{
    QQuickItem *item = window.find(objectName);
    return item && item->isVisible();
}

// A profile with one channel and a reminder of one of its programmes that came due a minute ago.
std::pair<qint64, qint64> addDueReminder()
{
    auto job = [](DbSession &s) {
        const qint64 profile = s.insert(ProfilesCompanion::insert(QStringLiteral("reminders"), QStringLiteral("Salon")));
        const qint64 playlist = s.insert(PlaylistsCompanion::insert(profile, QStringLiteral("Home"), QStringLiteral("http://provider.test/list.m3u"),
                                                                    QStringLiteral("M3U")));
        const qint64 channel = s.insert(ChannelsCompanion::insert(profile, playlist, QStringLiteral("TF1"), QStringLiteral("http://provider.test/1.ts")));
        const QDateTime now = QDateTime::currentDateTime();
        auto reminder = EpgRemindersCompanion::insert(profile, channel, now.addSecs(4 * 60), QStringLiteral("Le journal de 20 heures"), now.addSecs(-60));
        return std::pair{profile, s.insert(reminder)};
    };
    return ::waitFor(serviceLocator().get<AppDatabase>().write(std::move(job)));
}

} // namespace

TEST(EpgReminderDialogGui, ADueReminderIsShownOnceAndIgnoringItWithTheKeyboardDismissesIt)
{
    DevBackendProcess backend;
    gui::GuiWindow window;
    ASSERT_TRUE(gui::startInProfile(window, backend));
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("mainLayout")); }, 15s));
    window.settle(300ms);

    const auto [profileId, dueReminderId] = addDueReminder();
    const qint64 reminderId = dueReminderId;
    EpgReminderSchedulerService &scheduler = serviceLocator().get<EpgReminderSchedulerService>();
    ::waitFor(scheduler.refreshForProfile(profileId));
    ASSERT_TRUE(window.waitUntil([&] { return isShown(window, QStringLiteral("reminderWatch")); }));
    window.settle(400ms);
    EXPECT_EQ(window.focusedName(), "reminderWatch");
    window.shot(QStringLiteral("reminder-dialog"));

    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), "reminderIgnore");
    window.shot(QStringLiteral("reminder-dialog-ignore-focused"));
    window.press(Qt::Key_Return);
    EpgRemindersRepository &reminders = serviceLocator().get<EpgRemindersRepository>();
    ASSERT_TRUE(window.waitUntil([&] { return !isShown(window, QStringLiteral("reminderWatch")); }));
    ASSERT_TRUE(window.waitUntil([&] { return ::waitFor(reminders.getReminderById(reminderId))->status == QLatin1String("dismissed"); }));
    window.settle(300ms);
    window.shot(QStringLiteral("reminder-dialog-answered"));

    ::waitFor(scheduler.refreshForProfile(profileId));
    window.settle(300ms);
    EXPECT_FALSE(isShown(window, QStringLiteral("reminderWatch"))) << "an answered reminder does not come back";
}
