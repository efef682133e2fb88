/*
 * Checks how TV guide programmes and channel names are matched to a sports event, and with what
 * score. An event is turned into its search form by SportsMatchEvent::of, then matchSportsChannels
 * compares it with programme titles, descriptions, times and channel names and returns channels
 * per event. Most tests go through matchOf or scoreOf, which reduce that to one channel, so the
 * expected scores show how wording and start time count. The later tests cover dates inside
 * channel names, the order and limit of the list, and ties between the two kinds of match.
 */
#include "features/sports/domain/sports_guide_matcher.h"

#include "sports_test_fixtures.h"

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

// Times in these tests are in milliseconds, so offsets are multiples of this.
constexpr qint64 kMinute = 60 * 1000;

// The one match of channel 1 for the event, or none.
std::optional<SportsChannelMatch> matchOf(const SportsEvent &event, const QList<SportsGuideProgramme> &programmes,
                                          const QList<SportsNamedChannel> &channels = {})
{
    const SportsMatchesByEvent result = matchSportsChannels(SportsMatchInput{{SportsMatchEvent::of(event)}, programmes, channels});
    // An event without matches must be absent from the result, not present with an empty list: the
    // front() calls below have no check of their own.
    if (result.isEmpty())
        return std::nullopt;
    EXPECT_EQ(result.front().first, event.id);
    return result.front().second.front();
}

// Returns -1 for no match, which cannot be confused with a real score in these tests, as those are
// positive.
int scoreOf(const SportsEvent &event, const SportsGuideProgramme &programme)
{
    const std::optional<SportsChannelMatch> match = matchOf(event, {programme});
    return match ? match->score : -1;
}

} // namespace

TEST(SportsGuideMatcherTest, FootballProgrammesScoreByWhereAndWhenTheyNameTheGame)
{
    const SportsEvent game = event("psg-om", SportKind::football, at(9, 21, 21), "Paris Saint-Germain", "Marseille");
    struct Case {
        const char *label;
        qint64 start;
        qint64 end;
        QString title;
        QString description;
        int score;
    };
    // A title that names both sides starts from 120 and a description from 100. An early start
    // costs one point per full ten minutes, so 20:45 for a 21:00 game gives 119 or 99. A late
    // start costs more: 70 minutes gives 109. The -1 rows are refusals: one side missing, a start
    // two hours early, an end ten minutes into the game, or words that mark a replay or a
    // compilation.
    const Case cases[] = {
        {"title names both", at(9, 21, 20, 45), at(9, 21, 23), QStringLiteral("Ligue 1 : PSG - OM"), QString(), 119},
        {"description names both", at(9, 21, 20, 45), at(9, 21, 23), QStringLiteral("Ligue 1"),
         QStringLiteral("Le Paris SG reçoit l'Olympique de Marseille."), 99},
        {"one hour later", at(9, 21, 22, 10), at(9, 21, 23, 59), QStringLiteral("Paris Saint-Germain vs Marseille"), QString(), 109},
        {"accents and v", at(9, 21, 21), at(9, 21, 23), QStringLiteral("PARIS SAINT-GERMAIN v OLYMPIQUE DE MARSEILLE"), QString(), 120},
        {"one side only", at(9, 21, 20, 45), at(9, 21, 23), QStringLiteral("Ligue 1 : PSG - Lens"), QString(), -1},
        {"too early", at(9, 21, 19), at(9, 21, 23), QStringLiteral("PSG / OM"), QString(), -1},
        {"ends before the twentieth minute", at(9, 21, 20, 30), at(9, 21, 21, 10), QStringLiteral("PSG / OM"), QString(), -1},
        {"replay", at(9, 21, 20, 45), at(9, 21, 23), QStringLiteral("Rediffusion : PSG - OM"), QString(), -1},
        {"best of", at(9, 21, 20, 45), at(9, 21, 23), QStringLiteral("Best of PSG OM"), QString(), -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(scoreOf(game, programme(1, c.start, c.end, c.title, c.description)), c.score) << c.label;
}

TEST(SportsGuideMatcherTest, NationalTeamsMatchInFrench)
{
    const SportsEvent test = event("eng-fra", SportKind::rugby, at(3, 14, 21), "England", "France");
    // Matches because England also has a French alias. The start ten minutes early takes one point
    // from 120.
    EXPECT_EQ(scoreOf(test, programme(1, at(3, 14, 20, 50), at(3, 14, 23), QStringLiteral("Tournoi des Six Nations : Angleterre / France"))), 119);
    // France alone is not enough: Scotland is not a side of this event.
    EXPECT_EQ(scoreOf(test, programme(1, at(3, 14, 20, 50), at(3, 14, 23), QStringLiteral("Écosse - France"))), -1);
}

TEST(SportsGuideMatcherTest, FormulaOneMatchesItsSessionAndNoMotorbikes)
{
    // A session has no two sides, so both names are empty and the match rests on the wording of
    // the programme and the session type.
    SportsEvent race = event("gp", SportKind::f1, at(5, 24, 15), QString(), QString());
    race.session = F1Session::race;
    // A session starts from 110, and 60 minutes early costs 6, hence 104. "Grand Prix" alone does
    // not qualify, as the motorbike title on the same slot shows.
    EXPECT_EQ(scoreOf(race, programme(1, at(5, 24, 14), at(5, 24, 17), QStringLiteral("Formule 1 : Grand Prix de Monaco - Course"))), 104);
    EXPECT_EQ(scoreOf(race, programme(1, at(5, 24, 14), at(5, 24, 17), QStringLiteral("MotoGP : Grand Prix de France"))), -1);

    // Copied from the race, so the start stays at 15:00 and a 14:30 programme loses 3 points: 107.
    SportsEvent qualifying = race;
    qualifying.session = F1Session::qualifying;
    // Practice is a session of its own and must not be taken for qualifying, even when the time
    // fits.
    EXPECT_EQ(scoreOf(qualifying, programme(1, at(5, 24, 14, 30), at(5, 24, 16), QStringLiteral("F1 : essais libres 3"))), -1);
    EXPECT_EQ(scoreOf(qualifying, programme(1, at(5, 24, 14, 30), at(5, 24, 16), QStringLiteral("F1 : qualifications"))), 107);

    SportsEvent sprintQualifying = race;
    sprintQualifying.session = F1Session::sprintQualifying;
    // The words sprint and qualifications apart from each other are not accepted for this session,
    // while "sprint shootout" is, with the full 110 for an exact start.
    EXPECT_EQ(scoreOf(sprintQualifying, programme(1, at(5, 24, 15), at(5, 24, 16), QStringLiteral("F1 sprint : qualifications"))), -1);
    EXPECT_EQ(scoreOf(sprintQualifying, programme(1, at(5, 24, 15), at(5, 24, 16), QStringLiteral("F1 : sprint shootout"))), 110);
}

TEST(SportsGuideMatcherTest, TennisNeedsBothPlayersOrTheTournament)
{
    SportsEvent match = event("rg", SportKind::tennis, at(6, 1, 14), "Carlos Alcaraz", "Felix Auger Aliassime");
    // The tournament is recognised through the event name and the venue; it is the venue that
    // supplies Roland-Garros here.
    match.eventName = QStringLiteral("Internationaux de France");
    match.venue = QStringLiteral("Stade Roland-Garros, Paris");
    // Surnames suffice, and the hyphen in the title must not matter, since the player's name is
    // written with a space.
    const SportsGuideProgramme named = programme(1, at(6, 1, 13), at(6, 1, 18), QStringLiteral("Tennis : Alcaraz / Auger-Aliassime"));
    const std::optional<SportsChannelMatch> strong = matchOf(match, {named});
    ASSERT_TRUE(strong.has_value());
    EXPECT_EQ(strong->score, 100);
    EXPECT_EQ(strong->confidence, SportsMatchConfidence::strong);
    EXPECT_EQ(strong->title, named.title);
    EXPECT_EQ(strong->startMs, named.startMs);

    // The same two names fail without the word tennis, so names alone do not prove the sport.
    EXPECT_EQ(scoreOf(match, programme(1, at(6, 1, 13), at(6, 1, 18), QStringLiteral("Alcaraz / Auger-Aliassime"))), -1);
    // Here the sport is named in the description rather than the title, which is enough. The 22:00
    // start is eight hours after the match.
    const SportsGuideProgramme tournament = programme(1, at(6, 1, 22), at(6, 1, 23), QStringLiteral("Roland-Garros : le résumé"), QStringLiteral("Tennis"));
    EXPECT_EQ(scoreOf(match, tournament), -1);
    // Once the time is unconfirmed, a programme about the tournament may match anywhere on that
    // day, but with a lower score and as merely possible. The change also holds for the last
    // check, where the programme is on the next day and is still refused.
    match.timeConfirmed = false;
    const std::optional<SportsChannelMatch> possible = matchOf(match, {tournament});
    ASSERT_TRUE(possible.has_value());
    EXPECT_EQ(possible->score, 60);
    EXPECT_EQ(possible->confidence, SportsMatchConfidence::possible);
    EXPECT_EQ(scoreOf(match, programme(1, at(6, 2, 10), at(6, 2, 11), QStringLiteral("Tennis : Roland-Garros"))), -1);
}

TEST(SportsGuideMatcherTest, EventChannelsMatchByNameWithinADayOfTheirDate)
{
    const SportsNamedChannel dated{7, QStringLiteral("Ligue 1 : PSG vs OM 21/09 21:00")};
    // One day either way is tolerated, with the same score of 90 on each of the three days; the
    // 24th, three days off, is refused.
    for (int day : {20, 21, 22}) {
        const std::optional<SportsChannelMatch> match =
            matchOf(event("g", SportKind::football, at(9, day, 21), "Paris Saint-Germain", "Marseille"), {}, {dated});
        ASSERT_TRUE(match.has_value()) << day;
        EXPECT_EQ(match->kind, SportsMatchKind::eventChannel);
        EXPECT_EQ(match->score, 90);
    }
    EXPECT_FALSE(matchOf(event("g", SportKind::football, at(9, 24, 21), "Paris Saint-Germain", "Marseille"), {}, {dated}));
    // A name that begins with END is refused although both teams are in it.
    EXPECT_FALSE(matchOf(event("g", SportKind::football, at(9, 21, 21), "Paris Saint-Germain", "Marseille"), {},
                         {{8, QStringLiteral("END | PSG vs OM")}}));
    // With one side unknown the event cannot match by name, even though the known side is there.
    EXPECT_FALSE(matchOf(event("g", SportKind::football, at(9, 21, 21), "Paris Saint-Germain", ""), {},
                         {{8, QStringLiteral("PPV 1 : PSG vs OM")}}));
}

TEST(SportsGuideMatcherTest, DatesInChannelNames)
{
    const QDate eventDay(2026, 12, 31);
    struct Case {
        const char16_t *name;
        std::optional<QDate> day;
    };
    // A full date is taken as written, however far from the event. Day and month without a year
    // need a time after them, as "01/01" alone gives nothing, and then take the year that lies
    // nearest: 01/01 seen from 31 December 2026 is in 2027, but 30/12 is in 2026. Days that do not
    // exist give no date instead of rolling over into the next month.
    const Case cases[] = {
        {u"PPV 2026-09-21 PSG OM", QDate(2026, 9, 21)},
        {u"PPV 21.09.2026", QDate(2026, 9, 21)},
        {u"PPV 01/01 20:00", QDate(2027, 1, 1)},
        {u"PPV 01/01 à 20h00", QDate(2027, 1, 1)},
        {u"PPV 30/12 20:00", QDate(2026, 12, 30)},
        {u"PPV 2025-02-30", std::nullopt},
        {u"PPV 31/04/2026", std::nullopt},
        {u"PPV 13/13 20:00", std::nullopt},
        {u"PPV 01/01", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sportsDayInChannelName(QString::fromUtf16(c.name), eventDay), c.day) << QString::fromUtf16(c.name).toStdString();
    // The same rule backwards: from 1 January 2027, 31/12 belongs to the year before.
    EXPECT_EQ(sportsDayInChannelName(QStringLiteral("PPV 31/12 21:00"), QDate(2027, 1, 1)), QDate(2026, 12, 31));
}

TEST(SportsGuideMatcherTest, ADateWithoutYearMatchesAcrossNewYear)
{
    const SportsEvent newYear = event("ny", SportKind::football, at(1, 1, 20, 0, 2027), "Lens", "Lille");
    // The date has to be resolved against the event's own year, here 2027.
    EXPECT_TRUE(matchOf(newYear, {}, {{3, QStringLiteral("EVENT | Lens v Lille 01/01 20:00")}}));
    const SportsEvent newYearsEve = event("nye", SportKind::football, at(12, 31, 20), "Lens", "Lille");
    // From New Year's Eve, 01/01 is one day away and within the tolerance, while 05/01 is five
    // days away. Resolving it to January 2026 would wrongly refuse the first.
    EXPECT_TRUE(matchOf(newYearsEve, {}, {{3, QStringLiteral("Event : Lens v Lille 01/01 20:00")}}));
    EXPECT_FALSE(matchOf(newYearsEve, {}, {{3, QStringLiteral("Event : Lens v Lille 05/01 20:00")}}));
}

TEST(SportsGuideMatcherTest, ADateThatDoesNotExistExcludesNothing)
{
    // An impossible date counts as no date, so the name is judged by its teams alone. Rolled over
    // to March 2025, it would exclude the event.
    EXPECT_TRUE(matchOf(event("g", SportKind::football, at(9, 21, 21), "Lens", "Lille"), {},
                        {{3, QStringLiteral("PPV Lens - Lille 2025-02-30")}}));
}

TEST(SportsGuideMatcherTest, BestMatchPerChannelKeepsThe32BestByScoreThenId)
{
    const SportsEvent game = event("g", SportKind::football, at(9, 21, 21), "Lens", "Lille");
    QList<SportsGuideProgramme> programmes;
    // Ids are added from high to low, so the expected ascending order cannot come from the input.
    // Even ids start on time and score 120; odd ids start ten minutes early and score 119.
    for (qint64 id = 40; id >= 1; --id)
        programmes.append(programme(id, at(9, 21, 21) - (id % 2) * 10 * kMinute, at(9, 21, 23), QStringLiteral("Lens - Lille")));
    // A second programme for channel 40 with the same score: the channel must still appear once.
    programmes.append(programme(40, at(9, 21, 21), at(9, 21, 23), QStringLiteral("Lens - Lille")));
    const SportsMatchesByEvent result = matchSportsChannels(SportsMatchInput{{SportsMatchEvent::of(game)}, programmes, {}});
    ASSERT_EQ(result.size(), 1);
    const QList<SportsChannelMatch> &matches = result.front().second;
    ASSERT_EQ(matches.size(), kGuideMatchesPerEvent);
    EXPECT_EQ(matches.front().channelId, 2);
    EXPECT_EQ(matches.front().score, 120);
    // The 20 even ids fill places 0 to 19, so channel 40 is the last of them and channel 1 opens
    // the odd ones. A duplicate of 40 would push channel 1 out of place 20.
    EXPECT_EQ(matches[19].channelId, 40);
    EXPECT_EQ(matches[20].channelId, 1);
    EXPECT_EQ(matches[20].score, 119);
}

TEST(SportsGuideMatcherTest, AGuideMatchWinsOverAnEqualChannelNameMatch)
{
    const SportsEvent game = event("g", SportKind::football, at(9, 21, 21), "Lens", "Lille");
    // Both routes must reach 90 for this to test a tie: the description match loses 10 of its 100
    // points for starting an hour late, and a channel name is worth 90. If either score changes,
    // adapt the start time.
    const std::optional<SportsChannelMatch> match =
        matchOf(game, {programme(5, at(9, 21, 22), at(9, 21, 23, 59), QStringLiteral("Ligue 1"), QStringLiteral("Lens - Lille"))},
                {{5, QStringLiteral("PPV Lens vs Lille")}});
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->kind, SportsMatchKind::guide);
    EXPECT_EQ(match->score, 90);
}
