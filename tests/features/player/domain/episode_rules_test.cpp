/*
 * Checks the rules that recognise an episode and those that decide when the next one is offered.
 * The first group reads season and episode codes from text, chooses between a channel's group and
 * name, and compares two channels. The second feeds playback positions, credits and flags to the
 * card, quick action and countdown rules. The calls need no player, database or server, and the
 * card test changes one inputs object step by step, so each check builds on the values set before
 * it.
 */
#include "features/player/domain/episodes/episode_identity.h"
#include "features/player/domain/episodes/next_episode_rules.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

Channel episode(const QString &group, const QString &name)
{
    Channel channel;
    channel.itemType = QStringLiteral("EPISODE");
    channel.group = group;
    channel.name = name;
    return channel;
}

} // namespace

TEST(EpisodeIdentity, ReadsCodesLooselyOrStrictly)
{
    struct Case {
        const char *text;
        bool strict;
        std::optional<QString> code;
    };
    // Loose reading finds a code anywhere and pads it, so S2E7 becomes S02E07. Strict reading
    // wants the whole text to be the code, with only blanks around it allowed.
    for (const Case &c : {Case{"S2E7", false, QStringLiteral("S02E07")},
                          Case{"Show s01 e05 Pilot", false, QStringLiteral("S01E05")},
                          // Two digits at most: the third one is not part of the code.
                          Case{"S01E123", false, QStringLiteral("S01E12")},
                          Case{"S01E123", true, std::nullopt},
                          Case{" S03E10 ", true, QStringLiteral("S03E10")},
                          Case{"Show S03E10", true, std::nullopt},
                          Case{"Season 1", false, std::nullopt},
                          Case{"", false, std::nullopt}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(EpisodeIdentity::extractEpisodeCode(QString::fromUtf8(c.text), c.strict), c.code);
    }
}

TEST(EpisodeIdentity, TakesTheCodeFromAGroupOfOnlyACodeElseFromTheName)
{
    // The group is nothing but a code, so it wins over the different code in the name.
    EXPECT_EQ(EpisodeIdentity::resolveEpisodeCodeFromChannel(episode(QStringLiteral("S04E02"), QStringLiteral("S01E01 x"))),
              QStringLiteral("S04E02"));
    // Here the group has other words around its code, so the name decides.
    EXPECT_EQ(EpisodeIdentity::resolveEpisodeCodeFromChannel(episode(QStringLiteral("Drama S04E02"), QStringLiteral("Show S01E03"))),
              QStringLiteral("S01E03"));
    Channel movie = episode(QString(), QStringLiteral("Film S01E03"));
    // The name still holds a readable code; the item type alone rules it out.
    movie.itemType = QStringLiteral("MOVIE");
    EXPECT_EQ(EpisodeIdentity::resolveEpisodeCodeFromChannel(movie), std::nullopt);
}

TEST(EpisodeIdentity, EpisodeTitlesDropALeadingCodeAndPreferTheTmdbTitle)
{
    const std::optional<QString> code = QStringLiteral("S01E05");
    EXPECT_EQ(EpisodeIdentity::normalizeTvEpisodeTitle(QStringLiteral("S01E05 - Pilot"), code), QStringLiteral("Pilot"));
    EXPECT_EQ(EpisodeIdentity::normalizeTvEpisodeTitle(QStringLiteral("s01e05: Pilot"), code), QStringLiteral("Pilot"));
    // A title that is only the code stays as it is.
    EXPECT_EQ(EpisodeIdentity::normalizeTvEpisodeTitle(QStringLiteral("S01E05"), code), QStringLiteral("S01E05"));
    // The third argument wins even though the channel's own title has usable text after its code.
    EXPECT_EQ(EpisodeIdentity::resolveEpisodeDisplayTitle(code, QStringLiteral("S01E05 - Pilot"), QStringLiteral("The Start")),
              QStringLiteral("The Start"));
}

TEST(EpisodeIdentity, VersionsOfOneEpisodeShareItsEpisodeId)
{
    Channel a = episode(QString(), QStringLiteral("A"));
    // The copy gets its own id and address below, leaving the episode id as the link between the
    // two.
    Channel b = a;
    a.id = 1;
    b.id = 2;
    a.streamUrl = QStringLiteral("http://a/1.mkv");
    b.streamUrl = QStringLiteral("http://b/2.mkv");
    a.episodeId = 40;
    b.episodeId = 40;
    EXPECT_TRUE(EpisodeIdentity::isSameEpisodeTarget(a, b));
    b.episodeId = 41;
    EXPECT_FALSE(EpisodeIdentity::isSameEpisodeTarget(a, b));
    // Without an episode id the copy still matches, as its id and address are those of a.
    Channel same = a;
    same.episodeId.reset();
    EXPECT_TRUE(EpisodeIdentity::isSameEpisodeTarget(a, same));
}

TEST(NextEpisodeRules, CardShowsInTheCreditsOrTheLast35Seconds)
{
    NextEpisodeCardInputs inputs;
    inputs.nextEpisodeKnown = true;
    inputs.playingEpisode = true;
    inputs.duration = 1200s;

    // 1200 - 1160 leaves 40 seconds, too early; at 1166 there are 34 left, inside the last 35.
    inputs.position = 1160s;
    EXPECT_EQ(NextEpisodeRules::cardWanted(inputs), false);
    inputs.position = 1166s;
    EXPECT_EQ(NextEpisodeRules::cardWanted(inputs), true);

    inputs.credits = SegmentTimestamp(SegmentType::credits, 1100s, std::nullopt, true);
    // 90 seconds remain, so only the credits starting at 1100 can bring up the card.
    inputs.position = 1110s;
    EXPECT_EQ(NextEpisodeRules::cardWanted(inputs), true);
    // Before the credits and with 200 seconds left, neither condition holds.
    inputs.position = 1000s;
    EXPECT_EQ(NextEpisodeRules::cardWanted(inputs), false);

    // Dismissed, switching or unknown: whatever it was stays.
    inputs.position = 1110s;
    inputs.dismissed = true;
    EXPECT_EQ(NextEpisodeRules::cardWanted(inputs), std::nullopt);
    // Cleared again, so the next empty answer comes from the unknown episode alone.
    inputs.dismissed = false;
    inputs.nextEpisodeKnown = false;
    EXPECT_EQ(NextEpisodeRules::cardWanted(inputs), std::nullopt);
    // The setting off hides it in every case.
    inputs.autoNextEnabled = false;
    // The next episode is still unknown here, yet the answer is false and not empty: the setting
    // is decided first.
    EXPECT_EQ(NextEpisodeRules::cardWanted(inputs), false);
}

TEST(NextEpisodeRules, QuickActionAndCountdown)
{
    EXPECT_TRUE(NextEpisodeRules::isQuickActionVisible(true, true, false, true, false));
    // Differs from the line above only in the last flag, which hides the action while the fourth
    // is set. With the fourth off, as in the next check, the last no longer hides it.
    EXPECT_FALSE(NextEpisodeRules::isQuickActionVisible(true, true, false, true, true));
    EXPECT_TRUE(NextEpisodeRules::isQuickActionVisible(true, true, false, false, true));
    EXPECT_FALSE(NextEpisodeRules::isQuickActionVisible(true, true, true, false, false));
    EXPECT_FALSE(NextEpisodeRules::isQuickActionVisible(false, true, false, true, false));
    EXPECT_EQ(NextEpisodeRules::countdownSecondsLeft(0), 10);
    // At 0.95 of ten seconds half a second is left, shown as 1; zero appears only once the
    // countdown is complete.
    EXPECT_EQ(NextEpisodeRules::countdownSecondsLeft(0.95), 1);
    EXPECT_EQ(NextEpisodeRules::countdownSecondsLeft(1), 0);
}
