/*
 * Feeds small JSON texts to the schedule parsers and checks what is kept, dropped or replaced by a
 * default. Tests of whole days pass json() straight to SportsDay::fromJson, while single fields go
 * through readEvent(), which adds them to a minimal valid event. The remaining checks cover exact
 * wire words, watchable statuses and the lookup of broadcasters in a parsed day. The tests share
 * no state, so their order does not matter.
 */
#include "features/sports/domain/sports_schedule.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

QJsonValue json(const char *text)
{
    // Malformed text gives a null document and then an empty object, so a typo in a test's JSON
    // shows up as missing data and not as a parse error.
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

QJsonValue eventJson(const char *extra)
{
    // The base object is left open, so extra must be empty or begin with a comma. The joined bytes
    // are a temporary that lives until json() has parsed them.
    return json(QByteArray(R"({"id":"e1","sport":"football","league":"l1","startsAt":"2026-03-14T20:00:00+01:00")")
                    .append(extra)
                    .append('}')
                    .constData());
}

SportsEvent readEvent(const char *extra)
{
    const std::optional<SportsEvent> event = SportsEvent::fromJson(eventJson(extra));
    // A fatal ASSERT cannot be used in a function that returns a value. The check is recorded with
    // the offending text, and a default event lets the test go on.
    EXPECT_TRUE(event.has_value()) << extra;
    return event.value_or(SportsEvent{});
}

} // namespace

TEST(SportsScheduleTest, DayKeepsValidSiblingsOfDroppedElements)
{
    // Only e1 survives: e2 has an unaccepted sport, e3 an unreadable date and e4 a numeric id.
    // Likewise l2 goes for its sport, b2 for its empty channel list and b3 for having no text
    // channel.
    const SportsDay day = SportsDay::fromJson(json(R"({
        "stale": true, "incomplete": "yes",
        "leagues": [
            {"key":"l1","sport":"football","name":"Ligue 1","broadcasters":["b1", 3, "b2"]},
            {"key":"l2","sport":"cricket","name":"Cricket"},
            {"key":"l3","sport":"rugby","name":"Top 14","shortName":"  "},
            {"key":"l1","sport":"football","name":"Ligue 1 bis"}
        ],
        "broadcasters": [
            {"key":"b1","name":"Canal","channels":["Canal+ Sport*"]},
            {"key":"b2","name":"Empty","channels":[]},
            {"key":"b3","name":"Numbers","channels":[1, 2]}
        ],
        "events": [
            {"id":"e1","sport":"football","league":"l1","startsAt":"2026-03-14T20:00:00+01:00",
             "home":{"id":"p1","name":"  Lens  "},"away":{"id":"p2","name":"   "}},
            {"id":"e2","sport":"handball","league":"l1","startsAt":"2026-03-14T20:00:00Z"},
            {"id":"e3","sport":"football","league":"l1","startsAt":"not a date"},
            {"id":4,"sport":"football","league":"l1","startsAt":"2026-03-14T20:00:00Z"}
        ]})"),
        QDateTime(QDate(2026, 3, 14), QTime(0, 0)), QDateTime::currentDateTime());

    ASSERT_EQ(day.events.size(), 1);
    const SportsEvent &event = day.events.front();
    // 20:00 at +01:00 is 19:00 UTC, so the offset must be applied and not just cut off.
    EXPECT_EQ(event.startsAt, QDateTime(QDate(2026, 3, 14), QTime(19, 0), Qt::UTC));
    ASSERT_TRUE(event.home.has_value());
    EXPECT_EQ(event.home->name, "Lens");
    // A name of blanks only drops that side, not the event.
    EXPECT_FALSE(event.away.has_value());
    EXPECT_EQ(event.participants().size(), 1);

    ASSERT_EQ(day.leagues.size(), 2);
    EXPECT_EQ(day.leagues.begin()->first, "l1");
    // A repeated key replaces the whole league but keeps its first place, so the broadcasters of
    // the earlier l1 are gone and not merged.
    EXPECT_EQ(day.leagues.find("l1")->name, "Ligue 1 bis");
    EXPECT_TRUE(day.leagues.find("l1")->broadcasters.isEmpty());
    EXPECT_EQ(day.leagues.find("l3")->shortName, "Top 14");
    EXPECT_EQ(day.broadcasters.size(), 1);
    EXPECT_TRUE(day.stale);
    EXPECT_FALSE(day.incomplete);
}

TEST(SportsScheduleTest, EventsThatAreNotAListLeaveLeaguesRead)
{
    const SportsDay day = SportsDay::fromJson(json(R"({"events":{"id":"e1"},
        "leagues":[{"key":"l1","sport":"f1","name":"F1"}]})"), QDateTime(), QDateTime());
    EXPECT_TRUE(day.events.isEmpty());
    EXPECT_EQ(day.leagues.size(), 1);
}

TEST(SportsScheduleTest, OptionalValuesAreReadLeniently)
{
    // Only a real JSON false clears the flag; null and the text "false" leave it true.
    EXPECT_TRUE(readEvent(R"(,"timeConfirmed":null)").timeConfirmed);
    EXPECT_TRUE(readEvent(R"(,"timeConfirmed":"false")").timeConfirmed);
    EXPECT_FALSE(readEvent(R"(,"timeConfirmed":false)").timeConfirmed);
    EXPECT_EQ(readEvent(R"(,"status":"break")").status, SportsEventStatus::breakTime);
    // Case matters: an unmatched status falls back to scheduled, while an unmatched session stays
    // empty.
    EXPECT_EQ(readEvent(R"(,"status":"LIVE")").status, SportsEventStatus::scheduled);
    EXPECT_EQ(readEvent(R"(,"round":12)").round, "12");
    EXPECT_EQ(readEvent(R"(,"round":2.5)").round, "2.5");
    EXPECT_FALSE(readEvent(R"(,"clock":"")").clock.has_value());
    EXPECT_EQ(readEvent(R"(,"session":"SPRINT_QUALIFYING")").session, F1Session::sprintQualifying);
    EXPECT_FALSE(readEvent(R"(,"session":"race")").session.has_value());

    // One bad value costs only itself: "x" leaves the sets, 2.9 is cut to 2, a winner that is not
    // a boolean stays unset, and the podium entry without a name is dropped.
    const SportsEvent event = readEvent(R"(,"home":{"id":"p","name":"Sinner","sets":[6,"x",4.0,7],"position":2.9,
        "winner":"yes","score":3},"podium":[{"id":"a","name":"A"},{"id":"b"}])");
    ASSERT_TRUE(event.home.has_value());
    EXPECT_EQ(event.home->sets, (QList<int>{6, 4, 7}));
    EXPECT_EQ(event.home->position, 2);
    EXPECT_FALSE(event.home->winner.has_value());
    EXPECT_EQ(event.home->score, "3");
    EXPECT_EQ(event.podium.size(), 1);
    EXPECT_TRUE(readEvent("").participants().isEmpty());
}

TEST(SportsScheduleTest, WireTextsCompareExactly)
{
    EXPECT_EQ(sportKindFromWire("f1"), SportKind::f1);
    EXPECT_FALSE(sportKindFromWire("F1").has_value());
    EXPECT_TRUE(isWatchable(SportsEventStatus::suspended));
    EXPECT_FALSE(isWatchable(SportsEventStatus::postponed));
}

TEST(SportsScheduleTest, BroadcastersOfFollowTheLeagueOrder)
{
    // The two lists run in opposite orders on purpose: the league's b2, b1 must win over the day's
    // b1, b2, and the unknown key "gone" is skipped.
    const SportsDay day = SportsDay::fromJson(json(R"({
        "leagues":[{"key":"l1","sport":"football","name":"L","broadcasters":["b2","gone","b1"]}],
        "broadcasters":[{"key":"b1","name":"One","channels":["One"]},{"key":"b2","name":"Two","channels":["Two"]}]})"),
        QDateTime(), QDateTime());
    SportsEvent event;
    event.league = "l1";
    const QList<SportsBroadcaster> holders = day.broadcastersOf(event);
    ASSERT_EQ(holders.size(), 2);
    EXPECT_EQ(holders[0].key, "b2");
    EXPECT_EQ(holders[1].key, "b1");
    event.league = "other";
    EXPECT_TRUE(day.broadcastersOf(event).isEmpty());
}
