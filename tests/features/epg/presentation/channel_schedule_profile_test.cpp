// The channel schedule follows the active profile: its programmes and reminder marks are the new one's.
#include "features/epg/presentation/tv_guide/channel_schedule_model.h"

#include "features/categories/providers/registered_stores_fixture.h"
#include "features/epg/data/reminders/epg_reminders_repository.h"
#include "features/epg/data/store/epg_repository.h"
#include "support/signed_in_session.h"

#include <gtest/gtest.h>

namespace {

// Gives two profiles the same programmes on the same channel but only the first a reminder, so a
// difference in the mark can come only from the active profile.
class ChannelScheduleProfileTest : public RegisteredStoresTest {
protected:
    ChannelScheduleProfileTest()
    {
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        // The stores are members of the fixture, so the shared pointers get an empty deleter; a
        // normal one would delete objects that were never allocated on their own.
        serviceLocator().registerSingleton<EpgRepository>(std::shared_ptr<EpgRepository>(&guide, [](EpgRepository *) {}));
        serviceLocator().registerSingleton<EpgRemindersRepository>(
            std::shared_ptr<EpgRemindersRepository>(&reminders, [](EpgRemindersRepository *) {}));
        const qint64 playlist = addPlaylist();
        channel = ::waitFor(db->write([playlist, this](DbSession &s) {
            return s.insert(ChannelsCompanion::insert(profileId, playlist, QStringLiteral("News 24"), QStringLiteral("http://x/news")));
        }));
        other = ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); }));
        for (const qint64 profile : {profileId, other})
            ::waitFor(guide.replaceProgramsForChannels(profile, {{channel, {programme("On air", -1), programme("Later", 2)}}}));
        ::waitFor(reminders.upsertReminder({.action = QStringLiteral("watch"), .channelId = channel, .profileId = profileId,
                                            .programEnd = later().addSecs(3600), .programStart = later(), .title = QStringLiteral("Later")}));
        // Entered last, once the programmes of both profiles and the reminder are stored.
        enter(profileId);
    }
    ~ChannelScheduleProfileTest() override
    {
        // The model goes first, then the reminders' remaining work is awaited while the store and
        // its database still exist.
        model.reset();
        ::waitFor(reminders.drainBackgroundWork());
    }

    // With the clock at 12:00 this is 14:00, the start that programme("Later", 2) gets, so the
    // reminder describes that programme.
    QDateTime later() const { return clock.now().addSecs(2 * 3600); }
    EpgProgramInput programme(const QString &title, int hours) const
    {
        const QDateTime start = clock.now().addSecs(hours * 3600);
        return {title, std::nullopt, start, start.addSecs(3600), std::nullopt, std::nullopt};
    }

    // The reminder mark of the coming programme, once the schedule shows it.
    bool laterReminded()
    {
        // Waits on every call, since the schedule may be loading again after a profile switch.
        EXPECT_TRUE(QTest::qWaitFor([this] { return model->status() == QStringLiteral("ready"); }));
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->data(model->index(row), ChannelScheduleModel::TitleRole).toString() == QStringLiteral("Later"))
                return model->data(model->index(row), ChannelScheduleModel::ReminderRole).toBool();
        }
        ADD_FAILURE() << "no coming programme";
        return false;
    }

    // Declared before the two repositories, which are built from it and from the session: members
    // are constructed in declaration order.
    HttpClient guideClient;
    FixedSession session;
    EpgRepository guide{{.db = *db, .client = guideClient, .clock = clock}};
    EpgRemindersRepository reminders{{.db = *db, .backend = guideClient, .session = session, .clock = clock}};
    qint64 channel = 0;
    qint64 other = 0;
    std::unique_ptr<ChannelScheduleModel> model;
};

TEST_F(ChannelScheduleProfileTest, ASwitchedProfileShowsItsOwnReminderMarks)
{
    model = std::make_unique<ChannelScheduleModel>(*container);
    model->setChannelId(double(channel));
    model->start();
    // Polls until the mark appears, as it may arrive later than the rows.
    EXPECT_TRUE(QTest::qWaitFor([this] { return laterReminded(); }));
    // The second profile has the same "Later" row without a reminder, so the mark must go out, and
    // come back on the return to the first.
    enter(other);
    EXPECT_TRUE(QTest::qWaitFor([this] { return !laterReminded(); })) << "the first profile's mark stays";
    enter(profileId);
    EXPECT_TRUE(QTest::qWaitFor([this] { return laterReminded(); }));
}

} // namespace
