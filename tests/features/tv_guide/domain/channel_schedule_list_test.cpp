#include "features/tv_guide/domain/channel_schedule_list.h"

#include <gtest/gtest.h>

namespace {

const QTimeZone kParis("Europe/Paris");

Program programme(const QString &title, int day, int hour, int hours = 1)
{
    Program p;
    p.title = title;
    p.start = QDateTime(QDate(2026, 5, day), QTime(hour, 0), kParis);
    p.end = p.start.addSecs(hours * 3600);
    return p;
}

QStringList shape(const ChannelScheduleList &list)
{
    QStringList out;
    for (const ChannelScheduleItem &item : list.items)
        out << (item.isHeader() ? item.day.toString(QStringLiteral("d")) : item.program->title);
    return out;
}

TEST(ChannelScheduleList, HeadersGoBeforeEachDayAndTheSplitKeepsThemWithTheirDay)
{
    const QList<Program> programs = {programme("a", 3, 22), programme("b", 4, 6), programme("c", 4, 8), programme("d", 5, 1)};
    const ChannelScheduleList onAirLater = ChannelScheduleList::build(programs, QDateTime(QDate(2026, 5, 4), QTime(8, 30), kParis), kParis);
    EXPECT_EQ(shape(onAirLater), QStringList({"3", "a", "4", "b", "c", "5", "d"}));
    EXPECT_EQ(onAirLater.fromNowIndex, 4);
    // The first programme of its day is on air: its header starts the part from now.
    const ChannelScheduleList firstOfDay = ChannelScheduleList::build(programs, QDateTime(QDate(2026, 5, 4), QTime(6, 30), kParis), kParis);
    EXPECT_EQ(firstOfDay.fromNowIndex, 2);
    const ChannelScheduleList allEnded = ChannelScheduleList::build(programs, QDateTime(QDate(2026, 5, 6), QTime(0, 0), kParis), kParis);
    EXPECT_EQ(allEnded.fromNowIndex, 5);
    EXPECT_TRUE(ChannelScheduleList::build({}, QDateTime::currentDateTime(), kParis).items.isEmpty());
}

TEST(ScheduleReminderStates, ABellFlipsAtOnceRollsBackOnFailureAndFollowsTheStoreAfterwards)
{
    ScheduleReminderStates states;
    const QString key = QStringLiteral("4|100");
    QSet<QString> stored;
    ASSERT_TRUE(states.begin(key, false));
    EXPECT_TRUE(states.isSet(key, stored));
    EXPECT_FALSE(states.begin(key, true));
    states.failed(key);
    EXPECT_FALSE(states.isSet(key, stored));

    ASSERT_TRUE(states.begin(key, false));
    states.succeeded(key, stored);
    stored.insert(key);
    states.storedKeysChanged(stored);
    // The reminder fires elsewhere and leaves the scheduled ones: the bell goes out here too.
    stored.clear();
    states.storedKeysChanged(stored);
    EXPECT_FALSE(states.isSet(key, stored));

    // The store confirms the new reminder while the change still runs (its upload and the timer follow);
    // once it is done, a dismissal elsewhere puts the bell out as well.
    ASSERT_TRUE(states.begin(key, false));
    stored.insert(key);
    states.storedKeysChanged(stored);
    states.succeeded(key, stored);
    stored.clear();
    states.storedKeysChanged(stored);
    EXPECT_FALSE(states.isSet(key, stored)) << "the bell of a change confirmed in flight follows the store";
}

} // namespace
