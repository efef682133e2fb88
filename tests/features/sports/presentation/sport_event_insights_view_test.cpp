/*
 * Checks what the insights panel offers for a game: its tabs, the note shown in their place, the
 * timeline rows and the compared statistics. Most tests build a game() and a summary, pass them
 * through insightsOf() and read the resulting map, while the trimming of the timeline and the
 * choice of half are also tested directly. Three inputs steer the outcome: the state of the game,
 * whether scores are hidden, and whether the panel sits below or beside.
 */
#include "features/sports/presentation/sport_event_insights_view.h"

#include "../domain/sports_test_fixtures.h"

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

const QDateTime kStart(QDate(2026, 5, 10), QTime(21, 0));

// Only the date varies, since it decides whether the game counts as form.
SportsFormGame formGame(const QDateTime &date)
{
    return SportsFormGame{date, SportsFormResult::win, QStringLiteral("Rival"), std::nullopt, 2, 0};
}

SportsEvent game(SportsEventStatus status, bool homeScore = true)
{
    SportsEvent e = event("g", SportKind::football, kStart.toMSecsSinceEpoch(), "Lens", "Lille");
    e.status = status;
    // Only the home side gets a score, and that is enough for a delayed game to count as begun.
    if (homeScore)
        e.home->score = "1";
    return e;
}

// A summary with a goal, a stat, form before the start and standings.
SportsEventSummary fullSummary()
{
    SportsEventSummary summary;
    summary.keyEvents = {keyEvent(SportsKeyEventKind::goal, "12")};
    summary.stats = {SportsTeamStat{SportsTeamStatKey::possession, 55, 45}};
    // A week before the start, so the game counts as earlier form and gives the preview something
    // to show.
    summary.homeForm = {formGame(kStart.addDays(-7))};
    summary.standings = SportsStandings{std::nullopt, {SportsStandingRow{1, "Lens", "Lens", 10, 20, 5}}};
    return summary;
}

QStringList tabKeys(const QVariantMap &insights)
{
    QStringList keys;
    for (const QVariant &tab : insights["tabs"].toList())
        keys.append(tab.toMap()["key"].toString());
    return keys;
}

QVariantMap insightsOf(const SportsEvent &event, const SportsEventSummary &summary, bool hideScores,
                       SportsInsightsPlacement placement = SportsInsightsPlacement::below)
{
    // The inputs hold a pointer to the summary, which the caller's reference keeps alive during
    // the call. The false says that nothing is loading.
    return sportEventInsights(AppLocalizationsEn(), event, {&summary, false, hideScores, placement});
}

} // namespace

TEST(SportEventInsightsView, TabsFollowTheGamesStateAndHiddenScores)
{
    const SportsEventSummary summary = fullSummary();
    EXPECT_EQ(tabKeys(insightsOf(game(SportsEventStatus::live), summary, false)), (QStringList{"summary", "stats", "preview"}));

    // Hiding scores removes the summary and stats tabs of a live game. The preview stays because
    // of the form, but without the standings.
    const QVariantMap hiddenLive = insightsOf(game(SportsEventStatus::live), summary, true);
    EXPECT_EQ(tabKeys(hiddenLive), QStringList{"preview"});
    EXPECT_FALSE(hiddenLive["preview"].toMap()["showStandings"].toBool());

    // With the form gone, the standings are all a preview could show. They are held back in a live
    // game with hidden scores, so no tab is left, yet they appear while the game is still
    // scheduled.
    SportsEventSummary standingsOnly = summary;
    standingsOnly.homeForm.clear();
    EXPECT_TRUE(tabKeys(insightsOf(game(SportsEventStatus::live), standingsOnly, true)).isEmpty());
    const QVariantMap hiddenScheduled = insightsOf(game(SportsEventStatus::scheduled, false), standingsOnly, true);
    EXPECT_EQ(tabKeys(hiddenScheduled), QStringList{"preview"});
    EXPECT_TRUE(hiddenScheduled["preview"].toMap()["showStandings"].toBool());

    // A delayed game may or may not have begun, and the score decides: without one it offers only
    // the preview, with one the same tabs as a live game.
    EXPECT_EQ(tabKeys(insightsOf(game(SportsEventStatus::delayed, false), summary, false)), QStringList{"preview"});
    EXPECT_EQ(tabKeys(insightsOf(game(SportsEventStatus::delayed, true), summary, false)), (QStringList{"summary", "stats", "preview"}));

    // Substitutions alone fill the summary tab below but give no tab beside, where they are
    // dropped even when there is plenty of room.
    SportsEventSummary substitutions;
    substitutions.keyEvents = {keyEvent(SportsKeyEventKind::substitution, "60")};
    EXPECT_EQ(tabKeys(insightsOf(game(SportsEventStatus::live), substitutions, false)), QStringList{"summary"});
    EXPECT_TRUE(tabKeys(insightsOf(game(SportsEventStatus::live), substitutions, false, SportsInsightsPlacement::beside)).isEmpty());
}

TEST(SportEventInsightsView, WithoutTabsOrSummaryOnlyTheSidePanelSaysSo)
{
    const SportsEvent live = game(SportsEventStatus::live);
    const AppLocalizationsEn texts;
    // A null summary stands for no data yet. Loading gives its own note, and otherwise the panel
    // below stays silent while the one beside says there is nothing.
    EXPECT_EQ(sportEventInsights(texts, live, {nullptr, true, false, SportsInsightsPlacement::below})["note"], "Loading the statistics…");
    EXPECT_EQ(sportEventInsights(texts, live, {nullptr, false, false, SportsInsightsPlacement::below})["note"], "");
    EXPECT_EQ(sportEventInsights(texts, live, {nullptr, false, false, SportsInsightsPlacement::beside})["note"],
              "No statistics for this game yet.");
    const SportsEventSummary empty;
    // A summary that exists but is empty reads the same as none at all.
    EXPECT_EQ(insightsOf(live, empty, false, SportsInsightsPlacement::beside)["note"], "No statistics for this game yet.");
}

TEST(SportEventInsightsView, BesideTheTimelineDropsSubstitutionsThenYellowCardsDownToTen)
{
    SportsEventSummary summary;
    for (int i = 0; i < 9; ++i)
        summary.keyEvents.append(keyEvent(SportsKeyEventKind::goal, QString::number(i + 1)));
    // The inserts put y1 after goal 2 and y2 after goal 4, giving 1, 2, y1, 3, 4, y2, 5 and so on.
    // The positions show which yellow card goes first and that the order is kept.
    summary.keyEvents.insert(2, keyEvent(SportsKeyEventKind::yellowCard, "y1"));
    summary.keyEvents.insert(5, keyEvent(SportsKeyEventKind::yellowCard, "y2"));
    for (int i = 0; i < 3; ++i)
        summary.keyEvents.append(keyEvent(SportsKeyEventKind::substitution, "s"));
    ASSERT_EQ(summary.keyEvents.size(), 14);
    QStringList minutes;
    for (const SportsKeyEvent &event : sportsTimelineEvents(summary, SportsInsightsPlacement::beside))
        minutes.append(event.minute);
    // Of 14 events the three substitutions go first, leaving 11. One yellow card more has to go to
    // reach ten, and it is the earliest, y1, so y2 stays.
    EXPECT_EQ(minutes, (QStringList{"1", "2", "3", "4", "y2", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(sportsTimelineEvents(summary, SportsInsightsPlacement::below).size(), 14);

    // With goals only there is nothing minor to drop, so the oldest are cut: 16 goals leave the
    // last ten, from 7 to 16.
    SportsEventSummary goals;
    for (int i = 0; i < 16; ++i)
        goals.keyEvents.append(keyEvent(SportsKeyEventKind::goal, QString::number(i + 1)));
    const QList<SportsKeyEvent> lastTen = sportsTimelineEvents(goals, SportsInsightsPlacement::beside);
    ASSERT_EQ(lastTen.size(), 10);
    EXPECT_EQ(lastTen.front().minute, "7");
}

TEST(SportEventInsightsView, HalvesComeFromThePeriodOrTheMinuteAndTheDividerStandsBetweenThem)
{
    // The minute alone would say first half, so this case proves that a given period wins over it.
    SportsKeyEvent withPeriod = keyEvent(SportsKeyEventKind::goal, "40");
    withPeriod.period = 2;
    // Added time belongs to the half it extends, so "45+2" stays in the first although 47 would
    // not. A text that is no number, such as "HT", counts as the first half.
    const std::pair<SportsKeyEvent, int> cases[] = {{keyEvent(SportsKeyEventKind::goal, "45"), 1},
                                                    {keyEvent(SportsKeyEventKind::goal, "45+2"), 1},
                                                    {keyEvent(SportsKeyEventKind::goal, "46"), 2},
                                                    {keyEvent(SportsKeyEventKind::goal, "HT"), 1},
                                                    {withPeriod, 2}};
    for (const auto &[event, half] : cases)
        EXPECT_EQ(sportsKeyEventHalf(event), half) << event.minute.toStdString();

    SportsEventSummary summary;
    summary.keyEvents = {keyEvent(SportsKeyEventKind::goal, "12"), keyEvent(SportsKeyEventKind::goal, "45+1"),
                         keyEvent(SportsKeyEventKind::goal, "70")};
    // A live game lists its events in reverse: 70, 45+1, 12. The half changes between the first
    // two rows, so only the row of 45+1 carries the divider above it.
    const QVariantList rows = insightsOf(game(SportsEventStatus::live), summary, false)["timeline"].toList();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toMap()["minute"], "70") << "newest first while in play";
    EXPECT_FALSE(rows[0].toMap()["dividerAbove"].toBool());
    EXPECT_TRUE(rows[1].toMap()["dividerAbove"].toBool());
    EXPECT_FALSE(rows[2].toMap()["dividerAbove"].toBool());
}

TEST(SportEventInsightsView, RowsNameTheAssistTheReplacedPlayerAndStatsLeadOnTies)
{
    SportsKeyEvent vowel = keyEvent(SportsKeyEventKind::goal, "12");
    // The two spaces check that the last name is still found. French shortens "de" before Henry
    // but not before Martin, hence one goal of each.
    vowel.other = "Thierry  Henry";
    SportsKeyEvent consonant = keyEvent(SportsKeyEventKind::goal, "20", SportsSide::away);
    consonant.other = "Paul Martin";
    SportsKeyEvent ownGoal = keyEvent(SportsKeyEventKind::goal, "30");
    // An own goal shows its own remark even though another player is set, so no assist is
    // credited.
    ownGoal.ownGoal = true;
    ownGoal.other = "Paul Martin";
    ownGoal.homeScore = 2;
    ownGoal.awayScore = 1;
    SportsKeyEvent substitution = keyEvent(SportsKeyEventKind::substitution, "60");
    substitution.other = "Jean Dupont";
    SportsEventSummary summary;
    summary.keyEvents = {vowel, consonant, ownGoal, substitution};
    // 55.4 is shown rounded as 55. The corners are 0 to 0, a tie in which both sides lead, and the
    // share must come out as 0 although the total to divide by is zero.
    summary.stats = {SportsTeamStat{SportsTeamStatKey::possession, 55.4, 44.6}, SportsTeamStat{SportsTeamStatKey::corners, 0, 0}};
    const QVariantMap insights = sportEventInsights(AppLocalizationsFr(), game(SportsEventStatus::finished), {&summary, false, false,
                                                                                                               SportsInsightsPlacement::below});
    QStringList secondary;
    for (const QVariant &row : insights["timeline"].toList())
        secondary.append(row.toMap()["secondary"].toString());
    EXPECT_EQ(secondary, (QStringList{"passe d’Henry", "passe de Martin", "contre son camp", "remplace Dupont"}));
    // A finished game keeps the order of the summary, so the own goal is at index 2. The spoken
    // text ends with the score after that goal.
    EXPECT_EQ(insights["timeline"].toList()[2].toMap()["semantics"], "But, 30, A. Martin, Lens, contre son camp, 2-1");

    const QVariantList stats = insights["stats"].toMap()["rows"].toList();
    EXPECT_EQ(stats[0].toMap()["home"], "55 %");
    EXPECT_TRUE(stats[0].toMap()["homeLeads"].toBool());
    EXPECT_FALSE(stats[0].toMap()["awayLeads"].toBool());
    EXPECT_EQ(stats[1].toMap()["semantics"], "Corners: 0, 0");
    EXPECT_TRUE(stats[1].toMap()["homeLeads"].toBool() && stats[1].toMap()["awayLeads"].toBool());
    EXPECT_EQ(stats[1].toMap()["homeShare"].toDouble(), 0.0);
}
