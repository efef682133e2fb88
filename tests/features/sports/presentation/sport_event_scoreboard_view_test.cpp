/*
 * Checks the scoreboard at the top of a game page in its three forms: two teams face to face,
 * tennis sets and a race session. Each test builds an event, sets its status and scores and reads
 * the map from sportEventScoreboard(), which also takes the league name, the choice to hide scores
 * and an optional summary for the scorers. The grouping of goals into scorer lines is tested
 * directly through sportsScorerLines().
 */
#include "features/sports/presentation/sport_event_scoreboard_view.h"

#include "../domain/sports_test_fixtures.h"

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

const QDateTime kStart(QDate(2026, 5, 10), QTime(21, 0));

QStringList lineTexts(const QList<SportsScorerLine> &lines)
{
    QStringList texts;
    for (const SportsScorerLine &line : lines)
        texts.append(line.text);
    return texts;
}

} // namespace

TEST(SportEventScoreboardView, ScorerLinesGroupAPlayersGoalsAndEndWithTheRedCards)
{
    SportsKeyEvent penalty = keyEvent(SportsKeyEventKind::goal, "67", SportsSide::home, "Karim Lenoir");
    penalty.penalty = true;
    SportsKeyEvent ownGoal = keyEvent(SportsKeyEventKind::goal, "80", SportsSide::home, "Karim Lenoir");
    ownGoal.ownGoal = true;
    SportsEventSummary summary;
    // The red card comes first here but must end up last. The away goal and the yellow card are
    // there to be left out of the home side's lines.
    summary.keyEvents = {keyEvent(SportsKeyEventKind::redCard, "50", SportsSide::home, "Jean  Dupont"),
                         keyEvent(SportsKeyEventKind::goal, "12", SportsSide::home, "Karim Lenoir"),
                         penalty,
                         ownGoal,
                         keyEvent(SportsKeyEventKind::goal, "30", SportsSide::away, "Other Side"),
                         keyEvent(SportsKeyEventKind::yellowCard, "40", SportsSide::home, "Paul Martin")};
    const QList<SportsScorerLine> lines = sportsScorerLines(AppLocalizationsFr(), summary, SportsSide::home);
    // Goals of one player share a line, with the penalty marked at its own minute. The own goal of
    // the same player gets a separate line, so it is not added to the goals he scored for his
    // team.
    EXPECT_EQ(lineTexts(lines), (QStringList{"Lenoir 12, 67 (pén.)", "Lenoir 80 (csc)", "Dupont 50"}));
    EXPECT_TRUE(lines.back().redCard);
    EXPECT_FALSE(lines.front().redCard);

    SportsEventSummary four;
    // Four lines still fit. A fifth scorer leaves room for only three names, because the ellipsis
    // takes the fourth line.
    for (const char *name : {"A One", "B Two", "C Three", "D Four"})
        four.keyEvents.append(keyEvent(SportsKeyEventKind::goal, "10", SportsSide::home, name));
    EXPECT_EQ(sportsScorerLines(AppLocalizationsEn(), four, SportsSide::home).size(), 4);
    four.keyEvents.append(keyEvent(SportsKeyEventKind::goal, "20", SportsSide::home, "E Five"));
    EXPECT_EQ(lineTexts(sportsScorerLines(AppLocalizationsEn(), four, SportsSide::home)), (QStringList{"One 10", "Two 10", "Three 10", "…"}));
}

TEST(SportEventScoreboardView, TheCentreShowsTheScoreOnlyWhenThereIsOneToShow)
{
    SportsEventSummary summary;
    summary.keyEvents = {keyEvent(SportsKeyEventKind::goal, "12", SportsSide::home, "A Martin")};
    struct Case {
        SportsEventStatus status;
        bool hideScores;
        QString centre;
        bool scorers;
    };
    // The event has a home score in each case, so the status and the hide choice alone decide the
    // centre. The missing away score is shown as a dash, which gives "2 – –". A scheduled game
    // shows its start time in spite of the score, and scorers appear only where the score does.
    const Case cases[] = {{SportsEventStatus::live, false, "2 – –", true},
                          {SportsEventStatus::live, true, "Score hidden", false},
                          {SportsEventStatus::postponed, false, "Score hidden", false},
                          {SportsEventStatus::scheduled, false, "21:00", false},
                          {SportsEventStatus::delayed, false, "2 – –", true},
                          {SportsEventStatus::finished, false, "2 – –", true}};
    for (const Case &c : cases) {
        SportsEvent game = event("g", SportKind::football, kStart.toMSecsSinceEpoch(), "Lens", "Lille");
        game.status = c.status;
        game.clock = "67'";
        // Dereferencing home is valid because event() was given a name for it.
        game.home->score = "2";
        const QVariantMap board = sportEventScoreboard(AppLocalizationsEn(), game, "Ligue 1", c.hideScores, &summary);
        EXPECT_EQ(board["form"], "faceToFace");
        EXPECT_EQ(board["centre"], c.centre) << int(c.status);
        EXPECT_EQ(board["home"].toMap()["lines"].toList().isEmpty(), !c.scorers) << int(c.status);
        // Both live cases come through here, so the clock and the progress have to show even when
        // the score is hidden. With 90 minutes of play, 67 is about 0.744, just above the bound.
        if (c.status == SportsEventStatus::live) {
            EXPECT_EQ(board["status"], "67'");
            EXPECT_GT(board["progress"].toDouble(), 0.7);
        }
    }

    SportsEvent unconfirmed = event("u", SportKind::rugby, kStart.toMSecsSinceEpoch(), "Toulouse", "La Rochelle");
    // An unconfirmed time must not be shown as 21:00, so a text takes its place in the centre and
    // in the date line.
    unconfirmed.timeConfirmed = false;
    unconfirmed.venue = "Stade Ernest-Wallon, Toulouse";
    const QVariantMap board = sportEventScoreboard(AppLocalizationsEn(), unconfirmed, "Top 14", false, nullptr);
    EXPECT_EQ(board["centre"], "Time to be confirmed");
    // Only the end of the line is compared, which leaves the wording of the date open.
    EXPECT_TRUE(board["dateLine"].toString().endsWith(" · Time to be confirmed · Stade Ernest-Wallon, Toulouse"));
}

TEST(SportEventScoreboardView, SetsAndPodiumsShowWhileScoresDo)
{
    SportsEvent match = event("t", SportKind::tennis, kStart.toMSecsSinceEpoch(), "Carlo Alban", "TBD");
    match.status = SportsEventStatus::live;
    // The sets are listed per player, so the first set is 6-4 and the second 3-6. A row shows one
    // player's own games, "6  3", with two spaces between them.
    match.home->sets = {6, 3};
    match.away->sets = {4, 6};
    QVariantMap board = sportEventScoreboard(AppLocalizationsEn(), match, "ATP", false, nullptr);
    ASSERT_EQ(board["form"], "sets");
    EXPECT_EQ(board["rows"].toList()[0].toMap()["score"], "6  3");
    // A player not known yet, "TBD", is shown as a dash.
    EXPECT_EQ(board["rows"].toList()[1].toMap()["name"], "—");
    EXPECT_EQ(sportEventScoreboard(AppLocalizationsEn(), match, "ATP", true, nullptr)["rows"].toList()[0].toMap()["score"], "");

    // A race has neither side, so it takes the session form, with the session as title and the
    // event name below it.
    SportsEvent race = event("r", SportKind::f1, kStart.toMSecsSinceEpoch(), "", "");
    race.status = SportsEventStatus::finished;
    race.session = F1Session::race;
    race.eventName = "Grand Prix de Monaco";
    SportsParticipant winner = side("Pierre Garnier");
    winner.position = 1;
    race.podium = {winner};
    board = sportEventScoreboard(AppLocalizationsFr(), race, "F1", false, nullptr);
    EXPECT_EQ(board["form"], "session");
    EXPECT_EQ(board["sessionTitle"], "Course");
    EXPECT_EQ(board["sessionSubtitle"], "Grand Prix de Monaco");
    EXPECT_EQ(board["podium"].toStringList(), QStringList{"1. Pierre Garnier"});
    // The podium gives away the result just as a score does, so hiding scores empties it.
    EXPECT_TRUE(sportEventScoreboard(AppLocalizationsFr(), race, "F1", true, nullptr)["podium"].toStringList().isEmpty());
}
