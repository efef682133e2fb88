/*
 * Checks how sports events become the texts and flags that cards display: the clock and progress
 * of a game, the channel line, and the map of card fields. The small builders fill in fixture
 * events and channels around one fixed moment, and each test then changes just the fields its case
 * depends on. Two tests run tables of cases through a loop, while the card tests build the same
 * event with scores shown and hidden and compare single fields. The tests share nothing that
 * changes, so they can run in any order.
 */
#include "features/sports/presentation/sport_event_view.h"

#include "../domain/sports_test_fixtures.h"

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

// Serves both as the start of the fixture events and as the current time given to the channel
// line, so results don't move with the real clock.
const QDateTime kNow(QDate(2026, 5, 10), QTime(20, 0));

SportsEvent football(SportsEventStatus status, std::optional<QString> clock)
{
    SportsEvent e = event("g", SportKind::football, kNow.toMSecsSinceEpoch(), "Lens", "Lille");
    e.status = status;
    e.clock = std::move(clock);
    return e;
}

// The row id is the same for every channel built here, so cases tell channels apart by name and
// match kind.
SportsEventChannel offered(const QString &name, SportsMatchKind kind, std::optional<QString> broadcaster = std::nullopt)
{
    SportsEventChannel channel;
    channel.row.id = 7;
    channel.row.name = name;
    channel.kind = kind;
    channel.broadcasterName = std::move(broadcaster);
    return channel;
}

} // namespace

TEST(SportEventView, ClockAndProgressOfAFootballGame)
{
    struct Case {
        SportsEventStatus status;
        std::optional<QString> clock;
        QString when;
        std::optional<double> progress;
    };
    // Progress is the minute over 90: 67' gives 67/90. Added time doesn't count, so 45'+2' stays
    // at 45/90 = 0.5, and 95' is capped at 1.0. "HT" holds no minute, so the text falls back to
    // "Live" without progress. A break needs no clock to stand at one half, and a finished game
    // ignores the clock it still carries.
    const Case cases[] = {
        {SportsEventStatus::live, "67'", "67'", 67.0 / 90},
        {SportsEventStatus::live, "45'+2'", "45'+2'", 0.5},
        {SportsEventStatus::live, "95'", "95'", 1.0},
        {SportsEventStatus::live, "HT", "Live", std::nullopt},
        {SportsEventStatus::breakTime, std::nullopt, "Break", 0.5},
        {SportsEventStatus::finished, "90'", "Final", std::nullopt},
    };
    for (const Case &c : cases) {
        const SportsEvent e = football(c.status, c.clock);
        EXPECT_EQ(sportsEventWhen(AppLocalizationsEn(), e), c.when) << c.clock.value_or("none").toStdString();
        // Compares the optionals exactly, with no tolerance, so the expected fraction is written
        // as the same division by 90.
        EXPECT_EQ(sportsMatchProgress(e), c.progress) << c.clock.value_or("none").toStdString();
    }
}

TEST(SportEventView, ChannelLineStates)
{
    const AppLocalizationsEn en;
    const SportsEvent today = football(SportsEventStatus::scheduled, std::nullopt);
    SportsEvent nextWeek = today;
    nextWeek.startsAt = kNow.addDays(7);
    SportsEvent finished = today;
    finished.status = SportsEventStatus::finished;
    SportsChannelRow picked;
    picked.name = "My pick";

    struct Case {
        const char *name;
        SportsEvent event;
        SportsChannelLineInputs inputs;
        SportsChannelLineState state;
        std::optional<QString> label;
    };
    // The inputs are the user's pick, the offered channels and whether a search is running. A
    // rights match is merely probable, while a pick or a guide match counts as found. "next week"
    // is searching too, yet the distant date wins and gives later. A finished game hides its line
    // but still carries the label.
    const Case cases[] = {
        {"rights only", today, {std::nullopt, {offered("Orvik Demo 1", SportsMatchKind::rights, "Orvik Sport")}, false},
         SportsChannelLineState::probable, "Probably on Orvik Demo 1"},
        {"pick wins over rights", today, {picked, {offered("Orvik Demo 1", SportsMatchKind::rights)}, false}, SportsChannelLineState::found,
         "My pick"},
        {"guide match", today, {std::nullopt, {offered("Sport 1", SportsMatchKind::guide)}, false}, SportsChannelLineState::found, "Sport 1"},
        {"searching", today, {std::nullopt, {}, true}, SportsChannelLineState::searching, std::nullopt},
        {"nothing", today, {std::nullopt, {}, false}, SportsChannelLineState::none, std::nullopt},
        {"next week", nextWeek, {std::nullopt, {}, true}, SportsChannelLineState::later, std::nullopt},
        {"finished", finished, {std::nullopt, {offered("Sport 1", SportsMatchKind::guide)}, false}, SportsChannelLineState::hidden,
         "Sport 1"},
    };
    for (const Case &c : cases) {
        const SportsChannelLine line = sportsChannelLineOf(en, c.event, c.inputs, kNow);
        EXPECT_EQ(line.state, c.state) << c.name;
        EXPECT_EQ(line.label, c.label) << c.name;
    }
}

TEST(SportEventView, FinishedTennisShowsSetsAndDimsTheLoserUnlessScoresAreHidden)
{
    SportsEvent match = event("t", SportKind::tennis, kNow.toMSecsSinceEpoch(), "Alcaraz", "Sinner");
    match.status = SportsEventStatus::finished;
    match.home->sets = {6, 7};
    match.home->winner = true;
    match.away->sets = {4, 6};
    match.away->winner = false;
    // The card takes a ready-made channel line, so this test needs no channels and looks at the
    // scores alone.
    const SportsChannelLine line{std::nullopt, SportsChannelLineState::hidden};

    const QVariantMap shown = sportsEventCard(AppLocalizationsEn(), match, "ATP", false, line, false);
    EXPECT_EQ(shown["homeScore"].toString(), "6 7");
    EXPECT_EQ(shown["awayScore"].toString(), "4 6");
    EXPECT_FALSE(shown["homeDimmed"].toBool());
    EXPECT_TRUE(shown["awayDimmed"].toBool());

    // Only the hide-scores argument differs from the call above. Dimming the loser would give away
    // the result, so it must go together with the sets, and the spoken text must say that the
    // score is hidden.
    const QVariantMap hidden = sportsEventCard(AppLocalizationsEn(), match, "ATP", true, line, false);
    EXPECT_EQ(hidden["awayScore"].toString(), "");
    EXPECT_FALSE(hidden["awayDimmed"].toBool());
    EXPECT_EQ(hidden["semantics"].toString(), "ATP, Alcaraz versus Sinner, Final, Score hidden");
}

TEST(SportEventView, RaceWithHiddenScoresShowsTheEventNameAndPlaceholdersADash)
{
    // A race has no sides, so both names are empty and the card has to describe it by session and
    // event name.
    SportsEvent race = event("r", SportKind::f1, kNow.toMSecsSinceEpoch(), "", "");
    race.status = SportsEventStatus::finished;
    race.session = F1Session::race;
    race.eventName = "Grand Prix de Monaco";
    SportsParticipant winner = side("Charles Leclerc");
    winner.position = 1;
    race.podium = {winner};
    const SportsChannelLine line;
    // The podium would reveal the winner, so hidden scores put the event name in its place. With
    // scores shown, the same field gives the position and the surname only: "Charles Leclerc"
    // becomes "1. Leclerc".
    EXPECT_EQ(sportsEventCard(AppLocalizationsEn(), race, "F1", true, line, false)["sessionDetail"].toString(), "Grand Prix de Monaco");
    EXPECT_EQ(sportsEventCard(AppLocalizationsEn(), race, "F1", false, line, false)["sessionDetail"].toString(), "1. Leclerc");
    EXPECT_EQ(sportsEventCard(AppLocalizationsEn(), race, "F1", false, line, false)["sessionTitle"].toString(), "Race");

    // "TBD" stands for an opponent not yet known and must reach the card as a dash, not as a name.
    SportsEvent draw = event("d", SportKind::tennis, kNow.toMSecsSinceEpoch(), "Alcaraz", "TBD");
    EXPECT_EQ(sportsEventCard(AppLocalizationsEn(), draw, "ATP", false, line, false)["awayName"].toString(), "—");
}
