/*
 * Checks how the JSON for a match summary and a Formula 1 weekend is read, and which standings
 * rows are picked for display. The parsing tests mix good and bad elements in one body: a bad
 * element is left out or loses a single value, while a body without a usable event id gives
 * nothing. The display tests build tables in code and reduce the result to a list of ranks, with 0
 * where rows were skipped.
 */
#include "features/sports/domain/sports_event_summary.h"
#include "features/sports/domain/sports_f1_weekend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// Text that is not valid JSON gives an empty object rather than an error, so a typo in a test body
// shows up as missing values.
QJsonValue json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Ids count from 0 and ranks from 1, so team t14 is at rank 15.
SportsStandings table(int rows)
{
    SportsStandings standings;
    for (int i = 0; i < rows; ++i)
        standings.rows.append(SportsStandingRow{i + 1, QStringLiteral("t%1").arg(i), QStringLiteral("Team %1").arg(i), {}, {}, {}});
    return standings;
}

// Row ranks of an extract, 0 for a gap.
QList<int> ranksOf(const QList<std::optional<SportsStandingRow>> &extract)
{
    QList<int> ranks;
    for (const std::optional<SportsStandingRow> &row : extract)
        ranks.append(row ? row->rank : 0);
    return ranks;
}

} // namespace

TEST(SportsEventSummaryTest, ElementsAreDroppedAloneAndTheBodyNeedsAnEventId)
{
    // The id must be present and must be a string: the number 7 is refused as well.
    EXPECT_FALSE(SportsEventSummary::fromJson(json(R"({"keyEvents":[]})"), QDateTime()).has_value());
    EXPECT_FALSE(SportsEventSummary::fromJson(json(R"({"eventId":7})"), QDateTime()).has_value());

    // Of the key events, the first goes because its minute is a number and the third because its
    // side is in capitals. The second stays although "yes" is no boolean: its penalty flag simply
    // falls back to false. Among the stats, the string "55" and the key xg cost their elements.
    const std::optional<SportsEventSummary> summary = SportsEventSummary::fromJson(json(R"({"eventId":"e",
        "keyEvents":[{"kind":"goal","minute":45,"side":"home"},{"kind":"goal","minute":"45+2","side":"home","penalty":"yes"},
                     {"kind":"redCard","minute":"60","side":"AWAY"}],
        "stats":[{"key":"possession","home":"55","away":45},{"key":"possession","home":55.5,"away":44.5},{"key":"xg","home":1,"away":2}],
        "form":{"home":[{"date":"2026-12-01T20:00:00Z","result":"W","opponent":"A","venue":"home","goalsFor":2,"goalsAgainst":0},
                        {"date":"2026-12-08T20:00:00Z","result":"W","opponent":"B","venue":"neutral","goalsFor":2,"goalsAgainst":0},
                        {"date":"2026-12-19T20:00:00Z","result":"D","opponent":"C","venue":"away","goalsFor":1.5,"goalsAgainst":1}]},
        "standings":{"rows":[]}})"), QDateTime());
    ASSERT_TRUE(summary.has_value());
    ASSERT_EQ(summary->keyEvents.size(), 1);
    EXPECT_EQ(summary->keyEvents.front().minute, "45+2");
    EXPECT_FALSE(summary->keyEvents.front().penalty);
    ASSERT_EQ(summary->stats.size(), 1);
    EXPECT_DOUBLE_EQ(summary->stats.front().home, 55.5);
    EXPECT_TRUE(isPercent(summary->stats.front().key));
    // The game at a neutral venue is dropped, and the 1.5 goals of the last game are rounded to 2,
    // so the games against A and C remain.
    ASSERT_EQ(summary->homeForm.size(), 2);
    EXPECT_EQ(summary->homeForm.back().goalsFor, 2);
    // The game against C starts exactly at the given time and does not count as before it, which
    // leaves the one against A.
    EXPECT_EQ(summary->formBefore(SportsSide::home, QDateTime(QDate(2026, 12, 19), QTime(20, 0), Qt::UTC)).size(), 1);
    EXPECT_TRUE(summary->awayForm.isEmpty());
    // Standings without rows are treated as no standings, so a caller need not handle an empty
    // table.
    EXPECT_FALSE(summary->standings.has_value());
}

TEST(SportsEventSummaryTest, TheTableAroundBothTeamsKeepsTheirNeighboursWithinTheLimit)
{
    const SportsStandings twenty = table(20);
    // Ranks 1 and 15 are wanted, each with its direct neighbours: 1 and 2, then 14 to 16. The 0 is
    // the gap between the two groups, and the six entries fit the limit of 7.
    EXPECT_EQ(ranksOf(twenty.around({QStringLiteral("t0"), QStringLiteral("t14")}, 7)), (QList<int>{1, 2, 0, 14, 15, 16}));
    // Adjacent teams at ranks 5 and 6 share one group, so no gap appears and the limit of 4 is met
    // exactly.
    EXPECT_EQ(ranksOf(twenty.around({QStringLiteral("t4"), QStringLiteral("t5")}, 4)), (QList<int>{4, 5, 6, 7}));
    // A table within the limit is returned whole, and a missing second team is allowed.
    EXPECT_EQ(twenty.around({QStringLiteral("t4"), std::nullopt}, 30).size(), 20);
    EXPECT_TRUE(twenty.around({QStringLiteral("nobody")}, 7).isEmpty());
}

TEST(SportsF1WeekendTest, StandingsShowTheTopTenAndTheFrenchBelow)
{
    // The nationality must be the word France to count; other spellings are checked in the parsing
    // test below.
    auto standings = [](int count, QList<int> frenchRanks) {
        SportsF1Standings result;
        for (int rank = 1; rank <= count; ++rank)
            result.drivers.append(SportsF1DriverStanding{rank, QStringLiteral("D%1").arg(rank),
                                                         frenchRanks.contains(rank) ? std::optional<QString>("France") : std::nullopt, 0, {}});
        return result;
    };
    auto ranks = [](const QList<std::optional<SportsF1DriverStanding>> &shown) {
        QList<int> list;
        for (const auto &driver : shown)
            list.append(driver ? driver->rank : 0);
        return list;
    };
    // Driver 7 is already in the top ten and is not repeated. Driver 14 follows after a 0 that
    // stands for the skipped ranks 11 to 13.
    EXPECT_EQ(ranks(standings(20, {7, 14}).driversToShow()), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 14}));
    // With nobody to add below rank ten, no gap may be left at the end.
    EXPECT_EQ(ranks(standings(20, {}).driversToShow()).size(), 10);
    EXPECT_EQ(ranks(standings(10, {3}).driversToShow()).size(), 10);
}

TEST(SportsF1WeekendTest, ValuesFollowTheStrictRules)
{
    EXPECT_FALSE(SportsF1Weekend::fromJson(json(R"({"sessions":[]})"), QDateTime()).has_value());
    // Session s2 has nothing but an id and is dropped, while s1 is kept even with its session name
    // in capitals.
    const std::optional<SportsF1Weekend> weekend = SportsF1Weekend::fromJson(json(R"({"eventId":"gp",
        "sessions":[{"id":"s1","session":"QUALIFYING","startsAt":"2026-05-23T16:00:00+02:00","status":"finished",
                     "results":[{"position":1,"name":"A","nationality":"french"}]},{"id":"s2"}],
        "standings":{"drivers":[{"rank":2.5,"name":"A","points":25.5,"nationality":"FRA",
                                 "lastGrandsPrix":[{"points":3},{"code":"MON"}]}],
                     "constructors":[{"rank":1,"name":"T","points":10,"color":"#E10600"},{"rank":2,"name":"U","points":5,"color":"E10600"},
                                     {"rank":3,"name":"V","points":1,"color":"#E106"}]}})"), QDateTime());
    ASSERT_TRUE(weekend.has_value());
    ASSERT_EQ(weekend->sessions.size(), 1);
    // The offset is applied: 16:00 at +02:00 is 14:00 UTC.
    EXPECT_EQ(weekend->sessions.front().startsAt, QDateTime(QDate(2026, 5, 23), QTime(14, 0), Qt::UTC));
    EXPECT_EQ(weekend->sessions.front().status, SportsEventStatus::finished);
    EXPECT_FALSE(weekend->sessions.front().results.front().isFrench());
    ASSERT_TRUE(weekend->standings.has_value());
    const SportsF1DriverStanding &driver = weekend->standings->drivers.front();
    // A rank is a whole number, so 2.5 is rounded to 3, whereas points may keep their fraction.
    EXPECT_EQ(driver.rank, 3);
    EXPECT_DOUBLE_EQ(driver.points, 25.5);
    EXPECT_FALSE(driver.isFrench());
    // The first race has no code and is dropped; the second has a code but no points, and stays
    // with its points empty.
    ASSERT_EQ(driver.lastGrandsPrix.size(), 1);
    EXPECT_FALSE(driver.lastGrandsPrix.front().points.has_value());
    // The six hex digits get a full alpha byte in front. A colour without the hash sign or with
    // four digits is left empty, but its constructor remains in the list.
    EXPECT_EQ(weekend->standings->constructors[0].color, 0xFFE10600u);
    EXPECT_FALSE(weekend->standings->constructors[1].color.has_value());
    EXPECT_FALSE(weekend->standings->constructors[2].color.has_value());
    EXPECT_FALSE(SportsF1Standings::fromJson(json(R"({"drivers":[],"constructors":[]})")).has_value());
}
