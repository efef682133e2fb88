/*
 * Checks how a title is scored against a query and how scored titles are ordered, filtered and
 * merged. Query and title are normalized first, the kind of match gives a tier, and ties within a
 * tier are settled by further rules down to the input order. The title ranking builds on this: it
 * drops rows without a match and, for live channels, keeps one row of each group of versions.
 */
#include "features/search/domain/search_scoring.h"
#include "features/search/domain/search_title_ranking.h"

#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

// Both sides go through the same normalization, so the expected tiers hold whatever the case or
// accents of the text.
SearchMatchTier tierOf(const char *query, const char *title)
{
    return SearchScoring::score(normalizeSearchWords(QString::fromUtf8(query)), normalizeSearchWords(QString::fromUtf8(title)));
}

// Ranks plain strings, each offering itself as its only searchable text.
QStringList titlesRanked(const QString &query, const QStringList &titles)
{
    const std::function<QStringList(const QString &)> same = [](const QString &title) { return QStringList{title}; };
    QStringList ranked;
    for (const RankedSearchCandidate<QString> &candidate : SearchScoring::rankSearchCandidates(titles, query, same))
        ranked.append(candidate.value);
    return ranked;
}

} // namespace

TEST(SearchScoringTest, TiersFollowTheMatchKind)
{
    // Word order and completeness separate the tiers: "wars star" has both whole words in the
    // wrong order, while "war sta" has only their beginnings. A match inside a word, such as
    // "arte" in "Cartes", is just a substring.
    const std::tuple<const char *, const char *, SearchMatchTier> cases[] = {
        {"arte", "Arte", SearchMatchTier::exact},
        {"arte", "Arte HD", SearchMatchTier::phrasePrefix},
        {"arte", "La Chaîne Arte", SearchMatchTier::orderedTokenMatch},
        {"arte", "Cartes", SearchMatchTier::substring},
        {"le", "Lemon", SearchMatchTier::phrasePrefix},
        {"le", "Monde le", SearchMatchTier::orderedTokenMatch},
        {"le", "Celeste", SearchMatchTier::substring},
        {"wars star", "Star Wars", SearchMatchTier::allTokensExact},
        {"war sta", "Star Wars", SearchMatchTier::allTokensPartial},
        {"ars", "Star Wars", SearchMatchTier::substring},
        {"ETE", "Été", SearchMatchTier::exact},
        {"zorro", "Star Wars", SearchMatchTier::none},
    };
    for (const auto &[query, title, tier] : cases)
        EXPECT_EQ(tierOf(query, title), tier) << query << " / " << title << " " << searchMatchTierName(tierOf(query, title)).toStdString();
    EXPECT_EQ(searchMatchTierName(SearchMatchTier::allTokensPartial), "SearchMatchTier.allTokensPartial");
}

TEST(SearchScoringTest, EqualTiersOrderByLengthThenCodePointsThenInput)
{
    // The input is in exactly the reverse of the expected order, so a ranking that changed nothing
    // would fail.
    EXPECT_EQ(titlesRanked(QStringLiteral("arte"), {"Cartes", "La Chaîne Arte", "Arte HD", "Arte"}),
              (QStringList{"Arte", "Arte HD", "La Chaîne Arte", "Cartes"}));
    EXPECT_EQ(titlesRanked(QStringLiteral("arte"), {"Arte HD+", "Arte 4K"}), (QStringList{"Arte 4K", "Arte HD+"}));
    // Both titles have the same tier and length, so the code points decide: H comes before S.
    EXPECT_EQ(titlesRanked(QStringLiteral("arte"), {"Arte SD", "Arte HD"}), (QStringList{"Arte HD", "Arte SD"}));
    // Gives both items the same title, which leaves only the input position to order them.
    const std::function<QStringList(const int &)> title = [](const int &) { return QStringList{QStringLiteral("Arte")}; };
    const QList<RankedSearchCandidate<int>> twins = SearchScoring::rankSearchCandidates<int>({7, 3}, QStringLiteral("arte"), title);
    EXPECT_EQ(twins[0].value, 7);
    // The index is the position in the input, not the value: the item 3 was second, so it has
    // index 1.
    EXPECT_EQ(twins[1].index, 1);
}

TEST(SearchTitleRankingTest, DropsNonMatchesAndKeepsTheBestRowOfEachLiveChannel)
{
    SearchTitleRankingInput input;
    input.query = QStringLiteral("nova");
    input.names = {"Nova HD", "Other", "Nova", "Nova Sport"};
    input.groups = {"A", "A", "B", "C"};
    input.isChannel = true;
    // Each inner list has one entry for each name. The first and third rows share "nova.zz", which
    // makes "Nova HD" and "Nova" versions of one channel.
    input.liveVersionFields = LiveVersionFields{{1, 2, 3, 4}, {QStringLiteral("nova.zz"), std::nullopt, QStringLiteral("nova.zz"), std::nullopt},
                                                {std::nullopt, std::nullopt, std::nullopt, std::nullopt}};
    const SearchTitleRanking ranking = searchTitleRanking(input);
    EXPECT_EQ(ranking.droppedCount, 1);
    EXPECT_EQ(ranking.rankedIndexes.size(), 3);
    // Of the three ranked rows, the two versions count as one and "Nova Sport" stays on its own.
    EXPECT_EQ(ranking.mergedIndexes->size(), 2);
    EXPECT_EQ(ranking.mergedIndexes->front(), ranking.rankedIndexes.front());

    // A query of punctuation alone matches nothing, so all four rows are dropped.
    input.query = QStringLiteral("--");
    EXPECT_EQ(searchTitleRanking(input).droppedCount, 4);
    input.names.clear();
    input.groups.clear();
    // The fields are present but empty, so the merged list exists and can be dereferenced below.
    input.liveVersionFields = LiveVersionFields{};
    const SearchTitleRanking empty = ::waitFor(rankSearchTitles(input));
    EXPECT_TRUE(empty.rankedIndexes.isEmpty());
    EXPECT_TRUE(empty.mergedIndexes->isEmpty());
}

TEST(SearchTitleRankingTest, RanksTheDisplayTitleAndOffTheLoopFromThirtyTwoCandidates)
{
    SearchTitleRankingInput input;
    input.query = QStringLiteral("heat");
    // Forty rows exceed the thirty-two of the test's name. Only the last one has the query in its
    // own name.
    for (int i = 0; i < 40; ++i) {
        input.names.append(i == 39 ? QStringLiteral("FR| Heat 1995 MULTI") : QStringLiteral("Other %1").arg(i));
        input.groups.append(QStringLiteral("Films"));
    }
    // One entry for each row; those left empty make the ranking use the row's name.
    input.tmdbTitles = QList<std::optional<QString>>(40);
    (*input.tmdbTitles)[0] = QStringLiteral("Heat");
    const SearchTitleRanking ranking = ::waitFor(rankSearchTitles(input));
    // Row 0 is named "Other 0" and matches only through its TMDB title. That exact match comes
    // before the longer name of row 39, and the other 38 rows are dropped.
    EXPECT_EQ(ranking.rankedIndexes, (QList<int>{0, 39}));
}
