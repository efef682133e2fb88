/*
 * Checks the map that the Formula 1 weekend sheet is drawn from: its tabs, session rows, driver
 * and constructor standings, and the note shown when there is no data. One builder makes a
 * complete weekend whose values are picked to hit the edge cases, and the tests vary the inputs
 * around it: scores hidden or not, loading or not, and insights placed below or beside. The
 * placement matters most, since it changes the length of the driver list, the time note and
 * whether missing data is mentioned.
 */
#include "features/sports/presentation/sport_f1_weekend_view.h"

#include "../domain/sports_test_fixtures.h"

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

const QDateTime kRace(QDate(2026, 5, 24), QTime(15, 0));

// The flag sets the country to "France", which is what picks a driver out for the French line;
// otherwise the country stays unset.
SportsF1Classified classified(int position, const QString &name, bool french = false)
{
    return SportsF1Classified{position, name, french ? std::optional<QString>("France") : std::nullopt};
}

// Returns a fresh copy on each call. The sheet's inputs take a pointer to the weekend, so callers
// keep the result in a named local that outlives the call.
SportsF1Weekend weekend()
{
    SportsF1Weekend weekend;
    weekend.grandPrix = "Grand Prix de Monaco";
    weekend.circuit = "Circuit de Monaco";
    weekend.country = "Monaco";
    SportsF1Session qualifying{"race-q", F1Session::qualifying, kRace.addDays(-1), true, SportsEventStatus::finished, {}};
    // The results are out of order on purpose: the podium must be chosen by position 1, 2, 3 and
    // not by place in the list. The double space in the first name checks that the surname still
    // comes out as "Martin".
    qualifying.results = {classified(1, "Alex  Martin"), classified(7, "Pierre Garnier", true), classified(2, "Leo North"),
                          classified(3, "Max Stone"), classified(12, "Julien Moreau", true)};
    // Carries a result although it is only scheduled, to prove that the status decides whether a
    // podium shows. It has no session type, so its label falls back to "Weekend", and its time is
    // unconfirmed, so the row gives the day alone.
    SportsF1Session scheduled{"race-x", std::nullopt, kRace.addDays(-2), false, SportsEventStatus::scheduled, {classified(1, "Alex Martin")}};
    // Shares its id with the event the tests open, and its row is the one expected to be
    // highlighted.
    SportsF1Session race{"race", F1Session::race, kRace, true, SportsEventStatus::live, {}};
    weekend.sessions = {qualifying, scheduled, race};
    SportsF1Standings standings;
    // Points fall by 12.5 a rank: the leader has 300 - 12.5 = 287.5 and rank 14 has 300 - 175 =
    // 125, a gap of 162.5. Rank 14 is the only French driver and lies outside the top ten.
    for (int rank = 1; rank <= 20; ++rank)
        standings.drivers.append(SportsF1DriverStanding{rank, QString("Driver %1").arg(rank),
                                                        rank == 14 ? std::optional<QString>("France") : std::nullopt, 300.0 - 12.5 * rank,
                                                        {SportsF1GrandPrixPoints{25}, SportsF1GrandPrixPoints{0}, SportsF1GrandPrixPoints{}}});
    // Both teams have 500 points, to test a second place with no gap, and only the first has a
    // colour.
    standings.constructors = {SportsF1TeamStanding{1, "Team One", 500, 0xFFE10600}, SportsF1TeamStanding{2, "Team Two", 500, std::nullopt}};
    weekend.standings = standings;
    return weekend;
}

// Keeps the order of the tabs, so comparisons check their sequence as well as their presence.
QStringList keysOf(const QVariantMap &sheet)
{
    QStringList keys;
    for (const QVariant &tab : sheet["tabs"].toList())
        keys.append(tab.toMap()["key"].toString());
    return keys;
}

} // namespace

TEST(SportF1WeekendView, SessionsShowTheirPodiumAndTheFrenchBelowItUnlessScoresAreHidden)
{
    const SportsEvent race = event("race", SportKind::f1, kRace.toMSecsSinceEpoch(), "", "");
    const SportsF1Weekend data = weekend();
    // After the weekend pointer come the loading flag, the hide-scores flag and the placement.
    const QVariantMap sheet = sportF1Weekend(AppLocalizationsEn(), race, {&data, false, false, SportsInsightsPlacement::below});
    EXPECT_EQ(keysOf(sheet), (QStringList{"weekend", "drivers", "constructors"}));
    const QVariantMap sessions = sheet["weekend"].toMap();
    EXPECT_EQ(sessions["place"], "Circuit de Monaco · Monaco");
    EXPECT_EQ(sessions["timeNote"], "Your device's time");
    const QVariantList rows = sessions["rows"].toList();
    EXPECT_EQ(rows[0].toMap()["podium"], "1 Martin · 2 North · 3 Stone");
    EXPECT_EQ(rows[0].toMap()["french"], "Garnier P7 · Moreau P12");
    EXPECT_EQ(rows[0].toMap()["state"], "Final");
    EXPECT_EQ(rows[1].toMap()["label"], "Weekend");
    EXPECT_EQ(rows[1].toMap()["podium"], "") << "a scheduled session shows no result";
    EXPECT_FALSE(rows[1].toMap()["date"].toString().contains(':')) << "an unconfirmed session shows its day only";
    EXPECT_TRUE(rows[2].toMap()["highlighted"].toBool());
    EXPECT_TRUE(rows[2].toMap()["inPlay"].toBool());

    const QVariantMap hidden = sportF1Weekend(AppLocalizationsEn(), race, {&data, false, true, SportsInsightsPlacement::below});
    // Standings give results away too, so hiding scores removes both of their tabs and leaves the
    // sessions.
    EXPECT_EQ(keysOf(hidden), QStringList{"weekend"});
    EXPECT_EQ(hidden["weekend"].toMap()["rows"].toList()[0].toMap()["podium"], "");
    EXPECT_EQ(hidden["weekend"].toMap()["rows"].toList()[0].toMap()["french"], "");
}

TEST(SportF1WeekendView, BesideTheDriversAreTheTopTenAndTheFrenchWithGapsToTheLeader)
{
    const SportsEvent race = event("race", SportKind::f1, kRace.toMSecsSinceEpoch(), "", "");
    const SportsF1Weekend data = weekend();
    const QVariantList below = sportF1Weekend(AppLocalizationsFr(), race, {&data, false, false, SportsInsightsPlacement::below})["drivers"].toList();
    EXPECT_EQ(below.size(), 20);
    const QVariantMap besideSheet = sportF1Weekend(AppLocalizationsFr(), race, {&data, false, false, SportsInsightsPlacement::beside});
    EXPECT_EQ(besideSheet["weekend"].toMap()["timeNote"], "");
    const QVariantList beside = besideSheet["drivers"].toList();
    // Ten leaders plus driver 14 make eleven rows; the twelfth is the gap marker at index 10,
    // where ranks 11 to 13 are skipped.
    ASSERT_EQ(beside.size(), 12);
    EXPECT_TRUE(beside[10].toMap()["gap"].toBool());
    const QVariantMap french = beside[11].toMap();
    EXPECT_EQ(french["rank"], "14");
    EXPECT_TRUE(french["french"].toBool());
    // The sign is U+2212, the true minus, so a plain hyphen would not match.
    EXPECT_EQ(french["behind"], QStringLiteral("\u2212162.5"));
    // A grand prix with zero points and one with no points recorded both read as a dash.
    EXPECT_EQ(french["lastGrandsPrix"].toStringList(), (QStringList{"25", "–", "–"}));
    EXPECT_EQ(french["semantics"], "14, Driver 14, France, 125 Pts");
    EXPECT_EQ(beside[0].toMap()["behind"], "—");
    EXPECT_EQ(beside[0].toMap()["points"], "287.5");

    const QVariantList teams = besideSheet["constructors"].toList();
    // The colour is written with alpha first and in lower case; a team without one gives an empty
    // string.
    EXPECT_EQ(teams[0].toMap()["color"], "#ffe10600");
    EXPECT_EQ(teams[1].toMap()["color"], "");
    EXPECT_EQ(teams[1].toMap()["behind"], "—") << "level with the leader";
}

TEST(SportF1WeekendView, WithoutAWeekendOnlyTheSidePanelSaysSo)
{
    const SportsEvent race = event("race", SportKind::f1, kRace.toMSecsSinceEpoch(), "", "");
    const AppLocalizationsEn texts;
    // Loading is announced even below the details, but once it is over, missing data is mentioned
    // only in the side panel.
    EXPECT_EQ(sportF1Weekend(texts, race, {nullptr, true, false, SportsInsightsPlacement::below})["note"], "Loading the weekend…");
    EXPECT_EQ(sportF1Weekend(texts, race, {nullptr, false, false, SportsInsightsPlacement::below})["note"], "");
    EXPECT_EQ(sportF1Weekend(texts, race, {nullptr, false, false, SportsInsightsPlacement::beside})["note"], "No information on this weekend yet.");
    // A weekend with nothing in it must read the same as no weekend at all.
    const SportsF1Weekend empty;
    EXPECT_EQ(sportF1Weekend(texts, race, {&empty, false, false, SportsInsightsPlacement::beside})["note"], "No information on this weekend yet.");
}
