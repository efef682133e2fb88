/*
 * Checks how a day of events is sorted into titled hub sections, and the time windows and
 * competition labels that go with them. Events are built at offsets in minutes from one fixed
 * moment, put into a day that knows two leagues, and passed to the functions under test together
 * with that same moment. No test reads the system clock, so results do not depend on when the
 * tests run. Sections are compared as ordered lists of keys and event ids, so a change of order
 * fails as surely as a missing entry.
 */
#include "features/sports/presentation/sport_hub_sections.h"

#include "../domain/sports_test_fixtures.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

// An evening hour leaves room on both sides: the offsets used below, from -240 to 120 minutes, run
// from 16:00 to 22:00 and stay on the same calendar day.
const QDateTime kNow(QDate(2026, 5, 10), QTime(20, 0));

SportsEvent game(const QString &id, const QString &league, int minutesFromNow, SportsEventStatus status = SportsEventStatus::scheduled)
{
    // The sides are named after the id, so "followed" plays as "followed-home" against
    // "followed-away" and a test can follow one side of one game.
    SportsEvent e = event(id, SportKind::football, kNow.addSecs(qint64(minutesFromNow) * 60).toMSecsSinceEpoch(), id + "-home", id + "-away");
    e.league = league;
    e.status = status;
    return e;
}

SportsDay dayWith(QList<SportsEvent> events)
{
    // Only the leagues come from the JSON. "l1" has no short name while "atp" has one, and a
    // league key outside this list, such as "unlisted", stays unknown to the day.
    SportsDay day = SportsDay::fromJson(QJsonDocument::fromJson(R"({"events":[],"leagues":[
        {"key":"l1","sport":"football","name":"Ligue 1"},{"key":"atp","sport":"tennis","name":"ATP Tour","shortName":"ATP"}]})")
                                            .object(),
                                        kNow.date().startOfDay(), kNow);
    // The events are put in after parsing, so they reach the tests exactly as built, in the order
    // given.
    day.events = std::move(events);
    return day;
}

QStringList keysOf(const QList<SportHubSection> &sections)
{
    QStringList keys;
    for (const SportHubSection &section : sections)
        keys.append(section.key);
    return keys;
}

QStringList idsOf(const SportHubSection &section)
{
    QStringList ids;
    for (const SportsEvent &e : section.events)
        ids.append(e.id);
    return ids;
}

} // namespace

TEST(SportHubSections, StartsSoonWindowIsOpenBeforeAndClosedAfter)
{
    // The cases sit on the edges of the window: a start 30 minutes ahead counts and 31 does not, a
    // start 14 minutes past still counts and 15 does not. A delayed game can start soon, while a
    // live one or one with an unconfirmed time cannot.
    struct Case {
        int minutes;
        bool confirmed;
        SportsEventStatus status;
        bool soon;
    };
    const Case cases[] = {
        {30, true, SportsEventStatus::scheduled, true},   {31, true, SportsEventStatus::scheduled, false},
        {-14, true, SportsEventStatus::scheduled, true},  {-15, true, SportsEventStatus::scheduled, false},
        {10, false, SportsEventStatus::scheduled, false}, {10, true, SportsEventStatus::delayed, true},
        {10, true, SportsEventStatus::live, false},
    };
    for (const Case &c : cases) {
        SportsEvent e = game("g", "l1", c.minutes, c.status);
        e.timeConfirmed = c.confirmed;
        EXPECT_EQ(startsSoon(e, kNow), c.soon) << c.minutes << " confirmed " << c.confirmed;
    }
}

TEST(SportHubSections, LiveFollowedGameOnAChannelStandsInThreeSectionsGuideBeforeRights)
{
    // "rights-live" started first but is known by rights alone, so it comes last in the first
    // section; in its league section it leads again, as the order there follows the start. "later"
    // has neither a channel nor a near start and appears only under its league.
    const SportsDay day = dayWith({game("rights-live", "l1", -30, SportsEventStatus::live), game("guide-soon", "l1", 10),
                                   game("later", "unlisted", 120), game("followed", "l1", -10, SportsEventStatus::live)});
    SportHubSectionInputs inputs;
    inputs.withChannelIds = {"rights-live", "guide-soon", "followed"};
    inputs.rightsOnlyIds = {"rights-live"};
    // The follow names a side of the game, not the event id.
    inputs.followedIds = {"followed-home"};
    const QList<SportHubSection> sections = buildSportHubSections(day, inputs, AppLocalizationsEn(), kNow);

    // An assertion that stops the test, because the lines below index into the list.
    ASSERT_EQ(keysOf(sections), (QStringList{"now", "favorites", "l1", "unlisted"}));
    EXPECT_EQ(sections[0].title, "Now on your channels");
    EXPECT_EQ(idsOf(sections[0]), (QStringList{"followed", "guide-soon", "rights-live"}));
    EXPECT_EQ(idsOf(sections[1]), (QStringList{"followed"}));
    EXPECT_EQ(sections[2].title, "Ligue 1");
    EXPECT_EQ(idsOf(sections[2]), (QStringList{"rights-live", "followed", "guide-soon"}));
    // A league the day does not know falls back to its key as the title.
    EXPECT_EQ(sections[3].title, "unlisted");
}

TEST(SportHubSections, SportFilterWithoutItsEventsGivesNoSectionAndTennisSplitsByTournament)
{
    SportsEvent rome = event("rome", SportKind::tennis, kNow.toMSecsSinceEpoch(), "A", "B");
    rome.league = "atp";
    rome.eventName = "Rome Masters";
    // Copying keeps league, sport and start equal, so only the tournament name can separate the
    // two events.
    SportsEvent lyon = rome;
    lyon.id = "lyon";
    lyon.eventName = "Open Parc Lyon";
    const SportsDay day = dayWith({game("g", "l1", 0), rome, lyon});

    SportHubSectionInputs rugby;
    rugby.sportFilter = SportKind::rugby;
    EXPECT_TRUE(buildSportHubSections(day, rugby, AppLocalizationsEn(), kNow).isEmpty());

    SportHubSectionInputs tennis;
    tennis.sportFilter = SportKind::tennis;
    const QList<SportHubSection> sections = buildSportHubSections(day, tennis, AppLocalizationsEn(), kNow);
    ASSERT_EQ(sections.size(), 2);
    // The key joins league and tournament, which keeps two tournaments of one league apart.
    EXPECT_EQ(sections[0].key, "atp|Rome Masters");
    EXPECT_EQ(sections[0].title, "ATP Tour · Rome Masters");
    EXPECT_EQ(sections[1].title, "ATP Tour · Open Parc Lyon");
}

TEST(SportHubSections, TennisCompetitionLabelTakesTheCityAndTheRound)
{
    SportsEvent e = event("t", SportKind::tennis, kNow.toMSecsSinceEpoch(), "A", "B");
    e.league = "atp";
    e.venue = "Rome, Italy";
    e.round = "Quarterfinal";
    const SportsDay day = dayWith({e});
    // The label takes the league's short name, the part of the venue before the comma, and the
    // round translated to French.
    EXPECT_EQ(sportsCompetitionLabel(AppLocalizationsFr(), e, day), "ATP Rome · Quart de finale");
    e.venue.reset();
    e.round.reset();
    e.eventName = "Internazionali di Roma";
    // Without venue and round the label must still add something after the league name; the exact
    // text is left open.
    EXPECT_TRUE(sportsCompetitionLabel(AppLocalizationsFr(), e, day).startsWith("ATP "));
    EXPECT_NE(sportsCompetitionLabel(AppLocalizationsFr(), e, day), "ATP ");

    // Other sports show the league alone, whatever their venue and round.
    SportsEvent match = event("m", SportKind::football, kNow.toMSecsSinceEpoch(), "A", "B");
    // A football event in the tennis league, so that only the sport differs from the case above.
    match.league = "atp";
    match.venue = "Rome, Italy";
    match.round = "Semi-Finals";
    EXPECT_EQ(sportsCompetitionLabel(AppLocalizationsFr(), match, day), "ATP");
}

TEST(SportHubSections, ActivityAroundCountsPlayAndConfirmedStartsNearNow)
{
    EXPECT_TRUE(sportsDayHasActivityAround(dayWith({game("g", "l1", -200, SportsEventStatus::live)}), kNow));
    EXPECT_TRUE(sportsDayHasActivityAround(dayWith({game("g", "l1", 15)}), kNow));
    // Both ends belong to the window: 240 minutes past and 15 minutes ahead count, 16 ahead does
    // not. This is narrower ahead than the 30 minutes of startsSoon. A finished game does not
    // count even within the window.
    EXPECT_TRUE(sportsDayHasActivityAround(dayWith({game("g", "l1", -240)}), kNow));
    EXPECT_FALSE(sportsDayHasActivityAround(dayWith({game("g", "l1", 16)}), kNow));
    EXPECT_FALSE(sportsDayHasActivityAround(dayWith({game("g", "l1", -60, SportsEventStatus::finished)}), kNow));
}
