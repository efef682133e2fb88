// The channel schedule follows the active profile: its programmes and reminder marks are the new one's.
#include "features/tv_guide/presentation/channel_schedule_model.h"

#include "features/categories/providers/registered_stores_fixture.h"
#include "features/epg/data/reminders/epg_reminders_repository.h"
#include "features/epg/data/store/epg_repository.h"
#include "support/signed_in_session.h"

#include <gtest/gtest.h>

namespace {

using Marks = QMap<QString, bool>;

// Two profiles see the same channel id, each with its own programmes, and only the first has a
// reminder. Anything carried over a switch therefore shows up as a wrong title or a wrong mark.
class ChannelScheduleProfileTest : public RegisteredStoresTest {
protected:
    ChannelScheduleProfileTest()
    {
        clock.setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
        // The fixture owns both stores as members, so the pointers registered here have deleters
        // that do nothing. A normal deleter would free a member.
        serviceLocator().registerSingleton<EpgRepository>(std::shared_ptr<EpgRepository>(&guide, [](EpgRepository *) {}));
        serviceLocator().registerSingleton<EpgRemindersRepository>(
            std::shared_ptr<EpgRemindersRepository>(&reminders, [](EpgRemindersRepository *) {}));
        const qint64 playlist = addPlaylist();
        channel = ::waitFor(db->write([playlist, this](DbSession &s) {
            return s.insert(ChannelsCompanion::insert(profileId, playlist, QStringLiteral("News 24"), QStringLiteral("http://x/news")));
        }));
        other = ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); }));
        const QDateTime later = clock.now().addSecs(2 * 3600);
        ::waitFor(guide.replaceProgramsForChannels(profileId, {{channel, {programme("On air", clock.now().addSecs(-3600)), programme("Later", later)}}}));
        // Within the minute of the first profile's reminder, so a mark kept from it would light this row.
        ::waitFor(guide.replaceProgramsForChannels(other, {{channel, {programme("Cartoons", later.addSecs(30))}}}));
        ::waitFor(reminders.upsertReminder({.action = QStringLiteral("watch"), .channelId = channel, .profileId = profileId,
                                            .programEnd = later.addSecs(3600), .programStart = later, .title = QStringLiteral("Later")}));
        // The profile is entered after the data is written, so the first load already finds its
        // programmes and reminder.
        enter(profileId);
    }
    ~ChannelScheduleProfileTest() override
    {
        // The model goes first so that it can't ask for more work during the drain. The drain then
        // lets the reminder store finish while it and the objects it uses still exist.
        model.reset();
        ::waitFor(reminders.drainBackgroundWork());
    }

    static EpgProgramInput programme(const QString &title, const QDateTime &start)
    {
        return {title, std::nullopt, start, start.addSecs(3600), std::nullopt, std::nullopt};
    }

    // The titles shown once the load in progress answered, with their reminder marks.
    Marks shown() const
    {
        // Waiting this way runs the event loop, which the load needs to deliver its answer. On a
        // timeout the failure is recorded and the rows are returned as they are.
        EXPECT_TRUE(QTest::qWaitFor([this] { return model->status() != QStringLiteral("loading"); }));
        return rows();
    }
    // Day headers are skipped. The map is keyed by title, so row order doesn't matter, but two
    // programmes with the same title would count as one.
    Marks rows() const
    {
        Marks marks;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex at = model->index(row);
            if (!model->data(at, ChannelScheduleModel::HeaderRole).toBool())
                marks.insert(model->data(at, ChannelScheduleModel::TitleRole).toString(), model->data(at, ChannelScheduleModel::ReminderRole).toBool());
        }
        return marks;
    }

    // The order of these members matters: the client and the session come before the stores that
    // are built with them, and the model comes last.
    HttpClient guideClient;
    FixedSession session;
    EpgRepository guide{{.db = *db, .client = guideClient, .clock = clock}};
    EpgRemindersRepository reminders{{.db = *db, .backend = guideClient, .session = session, .clock = clock}};
    qint64 channel = 0;
    qint64 other = 0;
    std::unique_ptr<ChannelScheduleModel> model;
};

TEST_F(ChannelScheduleProfileTest, ASwitchedProfileShowsItsOwnProgrammesAndReminderMarks)
{
    model = std::make_unique<ChannelScheduleModel>(*container);
    model->setChannelId(double(channel));
    QList<Marks> seen;
    // Connected before the start, so the rows are captured at each status change and not only at
    // the end. This is how rows that show for just a moment are caught.
    QObject::connect(model.get(), &ChannelScheduleModel::statusChanged, [&] { seen.append(rows()); });
    model->start();
    const Marks first{{QStringLiteral("On air"), false}, {QStringLiteral("Later"), true}};
    // Polls until the whole map matches, so programmes and marks may arrive in separate updates.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == first; }));

    // Drops what was seen before the switch, where "Later" was right to appear.
    seen.clear();
    enter(other);
    // Read once, without polling: if the model still showed the old rows as ready after the
    // switch, this would see them and fail.
    EXPECT_EQ(shown(), (Marks{{QStringLiteral("Cartoons"), false}}));
    for (const Marks &marks : seen)
        EXPECT_FALSE(marks.contains(QStringLiteral("Later"))) << "the first profile's rows showed after the switch";

    enter(profileId);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == first; }));
}

} // namespace
