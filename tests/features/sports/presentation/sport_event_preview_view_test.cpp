/*
 * Checks the preview of a coming game: recent form, earlier meetings and the part of the standings
 * around the two teams. The tests fill a SportsEventSummary with dated games, pass it with the
 * Lens against Lille event to sportEventPreview() and read the rows of the returned map. Its last
 * two arguments say whether standings may show and whether the narrower layout beside is wanted.
 * Standings titles and goal differences are also tested through their own functions.
 */
#include "features/sports/presentation/sport_event_preview_view.h"

#include "../domain/sports_test_fixtures.h"

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

const QDateTime kStart(QDate(2026, 5, 10), QTime(21, 0));

// Counting days back from the start puts a meeting in the past, and 0 puts it exactly at the
// start, where it no longer counts.
SportsPastGame meeting(int daysBefore, const QString &home, const QString &away, int homeScore, int awayScore)
{
    return SportsPastGame{kStart.addDays(-daysBefore), home, away, homeScore, awayScore};
}

SportsEvent lensLille()
{
    return event("g", SportKind::football, kStart.toMSecsSinceEpoch(), "Lens", "Lille");
}

QStringList field(const QVariantList &rows, const char *name)
{
    QStringList values;
    for (const QVariant &row : rows)
        values.append(row.toMap()[name].toString());
    return values;
}

} // namespace

TEST(SportEventPreviewView, OnlyGamesBeforeTheStartCountAndTheTallyTakesThemAll)
{
    SportsEventSummary summary;
    // The second game starts at the same moment as the event itself, so it must be left out: only
    // games strictly before the start are form.
    summary.homeForm = {SportsFormGame{kStart.addDays(-7), SportsFormResult::loss, "Nice", QString("OGCN"), 0, 1},
                        SportsFormGame{kStart, SportsFormResult::win, "Lille", std::nullopt, 2, 0}};
    // Lens wins 2-0, 1-0 away and 3-1, and one game is drawn. The 0-4 at the start is ignored, as
    // it would otherwise add a win for Lille.
    summary.headToHead = {meeting(30, "Lens", "Lille", 2, 0), meeting(60, "Lille", "Lens", 0, 1), meeting(90, "Lens", "Lille", 3, 1),
                          meeting(120, "Lens", "Lille", 1, 1), meeting(0, "Lens", "Lille", 0, 4)};
    const QVariantMap preview = sportEventPreview(AppLocalizationsEn(), summary, lensLille(), false, false);

    const QVariantList form = preview["form"].toList();
    ASSERT_EQ(form.size(), 1) << "the away side has no form";
    const QVariantList chips = form[0].toMap()["chips"].toList();
    ASSERT_EQ(chips.size(), 1) << "the game itself is not its own form";
    EXPECT_EQ(chips[0].toMap()["letter"], "L");
    EXPECT_EQ(chips[0].toMap()["caption"], "OGCN");
    EXPECT_EQ(chips[0].toMap()["semantics"], "Loss against Nice, 0-1");

    const QVariantMap headToHead = preview["headToHead"].toMap();
    EXPECT_EQ(headToHead["homeWins"], 3);
    EXPECT_EQ(headToHead["awayWins"], 0);
    EXPECT_EQ(headToHead["draws"], "1 draw");
    const QVariantList games = headToHead["games"].toList();
    ASSERT_EQ(games.size(), 4);
    EXPECT_EQ(field(games, "homeName"), (QStringList{"Lens", "Lille", "Lens", "Lens"}));
    // The tally follows the teams of the coming game, but each row follows its own: in Lille 0-1
    // Lens the away side won, and the tally counts that for Lens, the home side of the coming
    // game.
    EXPECT_TRUE(games[1].toMap()["awayWon"].toBool());
    EXPECT_FALSE(games[3].toMap()["homeWon"].toBool() || games[3].toMap()["awayWon"].toBool());
    EXPECT_EQ(games[0].toMap()["score"], "2 – 0");
    EXPECT_FALSE(preview["showStandings"].toBool());
}

TEST(SportEventPreviewView, BesideListsFewerGamesAndRowsAndLeavesOutTheZeroDrawLine)
{
    SportsEventSummary summary;
    for (int i = 1; i <= 6; ++i)
        summary.headToHead.append(meeting(i * 30, "Lens", "Lille", 1, 0));
    SportsStandings standings;
    // Lens is put at rank 10 and Lille at 3, far enough apart for a gap between them. Rows match a
    // side by id, since the names are all "Team" and a number. The last value is 10 - rank, so
    // Lens has a difference of 0.
    for (int rank = 1; rank <= 20; ++rank)
        standings.rows.append(SportsStandingRow{rank, rank == 10 ? QString("Lens") : rank == 3 ? QString("Lille") : QString("t%1").arg(rank), QString("Team %1").arg(rank),
                                                30, 60 - rank, 10 - rank});
    summary.standings = standings;
    summary.homeForm = {SportsFormGame{kStart.addDays(-7), SportsFormResult::draw, "Nice", std::nullopt, 1, 1}};

    const QVariantMap below = sportEventPreview(AppLocalizationsFr(), summary, lensLille(), true, false);
    const QVariantMap beside = sportEventPreview(AppLocalizationsFr(), summary, lensLille(), true, true);
    // Of six meetings, five are listed below and two beside.
    EXPECT_EQ(below["headToHead"].toMap()["games"].toList().size(), 5);
    EXPECT_EQ(beside["headToHead"].toMap()["games"].toList().size(), 2);
    // All six meetings have a winner. Below says so in words, while beside leaves the line empty.
    EXPECT_EQ(below["headToHead"].toMap()["draws"], "aucun nul");
    EXPECT_EQ(beside["headToHead"].toMap()["draws"], "");
    EXPECT_EQ(below["formHint"], "Derniers matchs, du plus ancien au plus récent");
    EXPECT_EQ(beside["form"].toList()[0].toMap()["chips"].toList()[0].toMap()["caption"], "");

    // Each side brings its neighbours, 2 to 4 and 9 to 11, with a gap row without a rank between
    // them. Beside stops at six rows, the gap included, so rank 11 falls away.
    EXPECT_EQ(field(below["standings"].toList(), "rank"), (QStringList{"2", "3", "4", "", "9", "10", "11"}));
    const QVariantList besideRows = beside["standings"].toList();
    EXPECT_EQ(field(besideRows, "rank"), (QStringList{"2", "3", "4", "", "9", "10"}));
    EXPECT_TRUE(besideRows[3].toMap()["gap"].toBool());
    const QVariantMap lens = besideRows[5].toMap();
    // The table calls this row "Team 10"; a row that matches a side takes the name from the event.
    EXPECT_EQ(lens["name"], "Lens");
    EXPECT_TRUE(lens["highlighted"].toBool());
    EXPECT_EQ(besideRows[1].toMap()["name"], "Lille");
    EXPECT_EQ(besideRows[4].toMap()["name"], "Team 9") << "a team of neither side keeps its own name";
    EXPECT_FALSE(besideRows[4].toMap()["highlighted"].toBool());
    EXPECT_EQ(lens["difference"], "0");
}

TEST(SportEventPreviewView, StandingsTitlesAndDifferencesReadAsTheUserExpects)
{
    const AppLocalizationsFr fr;
    // "Pool" becomes "Poule" whether in capitals or not and with extra spaces, and the letter
    // keeps its case. The whole text has to fit the pattern, so "Pool B extra" stays as it is.
    const std::pair<std::optional<QString>, QString> titles[] = {{std::nullopt, "Classement"},
                                                                 {QString("Pool B"), "Classement · Poule B"},
                                                                 {QString("POOL  b"), "Classement · Poule b"},
                                                                 {QString("Groupe A"), "Classement · Groupe A"},
                                                                 {QString("Pool B extra"), "Classement · Pool B extra"}};
    for (const auto &[group, title] : titles)
        EXPECT_EQ(sportsStandingsTitle(fr, group), title);
    // A negative difference uses the true minus sign U+2212 and not a hyphen, and zero carries no
    // sign.
    EXPECT_EQ(sportsDifferenceText(-3), QStringLiteral("\u22123"));
    EXPECT_EQ(sportsDifferenceText(3), "+3");
    EXPECT_EQ(sportsDifferenceText(0), "0");
}
