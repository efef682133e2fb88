/*
 * Checks which channels are offered for an event when all that is known is which broadcasters hold
 * the rights. probableSportsChannels takes the event's broadcaster keys, finds channels by the
 * name stems of those broadcasters, and then uses the guide, where a channel has one, to raise,
 * keep or drop each of them. The helpers fix the game to Lens against Lille at 21:00, so the
 * programme titles decide the outcome. Most tests compare pairs of channel id and score in the
 * order returned.
 */
#include "features/sports/domain/sports_rights_matcher.h"

#include "sports_test_fixtures.h"

#include <gtest/gtest.h>

using namespace SportsFixtures;

namespace {

const qint64 kStart = at(9, 21, 21);
const qint64 kOnAir = at(9, 21, 21, 20);

// The order of the keys matters: an earlier broadcaster gives its channels a higher score.
SportsRightsEvent rightsEvent(QStringList broadcasterKeys, SportKind sport = SportKind::football)
{
    return SportsRightsEvent{"e", sport, kStart, std::move(broadcasterKeys), {"lens", "rc lens"}, {"lille", "losc"}};
}

// The guide value links a channel to its programmes, which carry the same text as their last
// argument. Left empty, the channel has no guide to confirm or contradict it.
SportsBroadcastChannel channel(qint64 id, const QString &name, std::optional<QString> guide = std::nullopt)
{
    return SportsBroadcastChannel{id, name, std::move(guide)};
}

// Reads the first event alone, which is enough because each input here has one event. No offers at
// all gives an empty list.
QList<std::pair<qint64, int>> offersOf(const SportsProbableInput &input)
{
    QList<std::pair<qint64, int>> offers;
    const SportsMatchesByEvent result = probableSportsChannels(input);
    if (result.isEmpty())
        return offers;
    for (const SportsChannelMatch &match : result.front().second)
        offers.append({match.channelId, match.score});
    return offers;
}

// A stem without a star must fit the channel name, apart from quality suffixes such as HD; a star
// at the end accepts whatever follows.
const SportsBroadcaster kBeinExact{"bein", "beIN", {"beIN SPORTS 1", "beIN SPORTS 2"}};
const SportsBroadcaster kBeinPrefix{"bein", "beIN", {"beIN SPORTS*"}};
const SportsBroadcaster kCanal{"canal", "Canal+", {"Canal+ Sport*"}};

} // namespace

TEST(SportsRightsMatcherTest, ExactAndPrefixStemsTakeTheirChannelsInNumberOrder)
{
    // Ids run against the channel numbers on purpose, so that sorting by id would fail. Channels 5
    // and 6 are names of single events and must not be taken, even though 6 contains a full stem.
    const QList<SportsBroadcastChannel> channels = {
        channel(1, "beIN SPORTS XTRA"), channel(2, "beIN SPORTS MAX 3"), channel(3, "beIN SPORTS 2"),
        channel(4, "beIN SPORTS 1"), channel(5, "PSG vs OM"), channel(6, "Event 3 | beIN SPORTS 1"),
    };
    EXPECT_EQ(offersOf({{rightsEvent({"bein"})}, {kBeinExact}, channels, {}}), (QList<std::pair<qint64, int>>{{4, 50}, {3, 50}}));
    // Numbers sort first, 1, 2 and then 3 from "MAX 3"; XTRA has no number and comes last.
    EXPECT_EQ(offersOf({{rightsEvent({"bein"})}, {kBeinPrefix}, channels, {}}),
              (QList<std::pair<qint64, int>>{{4, 50}, {3, 50}, {2, 50}, {1, 50}}));
}

TEST(SportsRightsMatcherTest, TheGuideKeepsRanksOrDropsAChannel)
{
    struct Case {
        const char *label;
        std::optional<SportsGuideProgramme> onAir;
        SportKind sport;
        int firstScore;
        int secondScore;
    };
    // The first broadcaster is worth 50 and the second 40, and a programme that names the game
    // adds 100, hence 150 and 140. Another game, another sport or a programme of half an hour
    // removes the channel, while a long neutral programme or an empty guide leaves the score as it
    // was. In the last case the sport label outweighs the team names: both sides are named, but
    // under rugby.
    const Case cases[] = {
        {"names a side", programme(0, kStart, at(9, 21, 23), "Ligue 1 : Lens / Lille", {}, "g"), SportKind::football, 150, 140},
        {"names another game", programme(0, kStart, at(9, 21, 23), "Ligue 1 : Nice / Brest", {}, "g"), SportKind::football, -1, -1},
        {"another sport", programme(0, kStart, at(9, 21, 23), "Handball : Montpellier - Nantes", {}, "g"), SportKind::football, -1, -1},
        {"a long programme", programme(0, at(9, 21, 20), at(9, 21, 23), "Multiplex", {}, "g"), SportKind::football, 50, 40},
        {"a short programme", programme(0, at(9, 21, 21), at(9, 21, 21, 30), "Magazine", {}, "g"), SportKind::football, -1, -1},
        {"nothing on air", std::nullopt, SportKind::football, 50, 40},
        {"nba for basketball", programme(0, kStart, at(9, 21, 23), "NBA : Lakers / Celtics", {}, "g"), SportKind::basketball, -1, -1},
        {"basket for basketball", programme(0, kStart, at(9, 21, 23), "Basket : Multiplex", {}, "g"), SportKind::basketball, -1, -1},
        {"another sport label", programme(0, kStart, at(9, 21, 23), "Rugby : Lens - Lille", {}, "g"), SportKind::football, -1, -1},
    };
    for (const Case &c : cases) {
        QList<SportsGuideProgramme> guide;
        if (c.onAir)
            guide.append(*c.onAir);
        for (int position : {0, 1}) {
            // The key "other" has no broadcaster in the input, yet it still takes first place, so
            // canal is scored as second.
            QStringList keys = {"other", "canal"};
            if (position == 0)
                keys = {"canal"};
            const QList<std::pair<qint64, int>> offers =
                offersOf({{rightsEvent(keys, c.sport)}, {kCanal}, {channel(9, "Canal+ Sport 360", QStringLiteral("g"))}, guide});
            const int expected = position == 0 ? c.firstScore : c.secondScore;
            if (expected < 0)
                EXPECT_TRUE(offers.isEmpty()) << c.label;
            else
                EXPECT_EQ(offers, (QList<std::pair<qint64, int>>{{9, expected}})) << c.label << " at " << position;
        }
    }
}

TEST(SportsRightsMatcherTest, CopiesWithoutGuideGiveWayToTheOneWithAGuide)
{
    // Both channels are the same beIN SPORTS 1. The copy without a guide gives way even though its
    // name fits the stem exactly, because the other one can be checked against its programmes.
    const SportsProbableInput oneGuide{{rightsEvent({"bein"})},
                                       {kBeinExact},
                                       {channel(1, "beIN SPORTS 1"), channel(2, "beIN SPORTS 1 HD", "b1")},
                                       {programme(2, at(9, 21, 20), at(9, 21, 23), "Multiplex", {}, "b1")}};
    EXPECT_EQ(offersOf(oneGuide), (QList<std::pair<qint64, int>>{{2, 50}}));

    const SportsBroadcaster bein{"bein", "beIN", {"beIN SPORTS*"}};
    // With two guided copies both stay, and the programme naming the game puts channel 3 ahead of
    // channel 2. Channel 1 is dropped again for having no guide.
    const SportsProbableInput copies{{rightsEvent({"bein"})},
                                     {bein},
                                     {channel(1, "beIN SPORTS 1"), channel(2, "beIN SPORTS 1 HD", "b1"), channel(3, "beIN SPORTS 1 FHD", "b2")},
                                     {programme(2, at(9, 21, 20), at(9, 21, 23), "Multiplex", {}, "b1"),
                                      programme(3, at(9, 21, 21), at(9, 21, 23), "Lens / Lille", {}, "b2")}};
    const SportsMatchesByEvent result = probableSportsChannels(copies);
    ASSERT_EQ(result.size(), 1);
    const QList<SportsChannelMatch> &offers = result.front().second;
    ASSERT_EQ(offers.size(), 2);
    EXPECT_EQ(offers[0].channelId, 3);
    EXPECT_EQ(offers[0].score, 150);
    EXPECT_EQ(offers[1].channelId, 2);
    // Copies share a key made of the broadcaster key and the channel number, which allows them to
    // be shown later as one entry.
    EXPECT_EQ(offers[0].mergeKey, offers[1].mergeKey);
    EXPECT_EQ(offers[0].mergeKey, "bein#1");
    EXPECT_EQ(offers[0].broadcasterKey, "bein");
    EXPECT_EQ(offers[0].kind, SportsMatchKind::rights);
    EXPECT_EQ(offers[0].confidence, SportsMatchConfidence::possible);
}

TEST(SportsRightsMatcherTest, AChannelIsOfferedOnceAndOffersAreCut)
{
    QList<SportsBroadcastChannel> channels;
    // Channel 70 alone has a guide, so it is the one that can rise above 50.
    for (int number = 1; number <= 70; ++number)
        channels.append(channel(number, QStringLiteral("Canal+ Sport %1").arg(number), number == 70 ? std::optional<QString>("g") : std::nullopt));
    // Its stem covers the same channels as kCanal. Each channel must be offered once, with the 50
    // of the first broadcaster rather than the 40 of the second.
    const SportsBroadcaster canalAgain{"canal2", "Canal+ bis", {"Canal+*"}};
    const QList<std::pair<qint64, int>> offers =
        offersOf({{rightsEvent({"canal", "canal2"})}, {kCanal, canalAgain}, channels,
                  {programme(70, kStart, at(9, 21, 23), "Lens / Lille", {}, "g")}});
    ASSERT_EQ(offers.size(), kRightsOffersPerEvent);
    EXPECT_EQ(offers.front(), (std::pair<qint64, int>{70, 150}));
    EXPECT_EQ(offers[1], (std::pair<qint64, int>{1, 50}));
    // Channel 70 takes the first place, followed by 1 to 63 in number order: 64 offers, with 64 to
    // 69 cut off.
    EXPECT_EQ(offers.last(), (std::pair<qint64, int>{63, 50}));
}
