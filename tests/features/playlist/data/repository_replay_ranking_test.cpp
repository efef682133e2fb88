/*
 * Checks how replay categories are ordered against the channel names: which words count, what is
 * left out and how ties fall.
 */
#include "features/playlist/data/xtream/replay_category_ranking.h"

#include "task_wait.h"

#include <gtest/gtest.h>

using namespace ReplayCategoryRanking;

TEST(ReplayCategoryRanking, TokensKeepMeaningfulWords)
{
    EXPECT_EQ(tokens(QStringLiteral("FR | TF1 HD")), QSet<QString>({"tf1"}));
    EXPECT_EQ(tokens(QStringLiteral("4K SPORT 2")), QSet<QString>({"sport"}));
    EXPECT_EQ(tokens(QStringLiteral("Séries")), QSet<QString>({"ries"}));
    EXPECT_TRUE(tokens(QStringLiteral("2024 de la")).isEmpty());
}

TEST(ReplayCategoryRanking, BestMatchFirstPortalOrderOnTies)
{
    ReplayRankingInput input;
    // "Sport Replay" shares "sport" with the channel text, so 7 leads; 3 and 9 tie and keep portal
    // order; the unnamed 11 and hidden 12 drop out.
    input.names = {{3, "News"}, {7, "Sport Replay"}, {9, "Kids"}, {11, ""}, {12, "Adult"}};
    input.categoryIds = {3, 7, 9, 11, 12};
    input.channelTexts = {"Sport 1 HD  "};
    input.hidden = QSet<QString>({"Adult"});
    EXPECT_EQ(rank(input), QList<qint64>({7, 3, 9}));

    input.channelTexts.clear();
    EXPECT_EQ(::waitFor(prioritizeReplayCategories(input)), QList<qint64>({3, 7, 9}));
}
