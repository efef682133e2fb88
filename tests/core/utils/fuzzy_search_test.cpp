#include "core/utils/fuzzy_search.h"

#include <gtest/gtest.h>

#include <vector>

TEST(FuzzySearchService, NormalizeKeepsAsciiLettersDigitsBlanksAndHyphens)
{
    EXPECT_EQ(FuzzySearchService::normalize(QString::fromUtf8("Garçon")), QStringLiteral("garcon"));
    EXPECT_EQ(FuzzySearchService::normalize(QString::fromUtf8("Français")), QStringLiteral("francais"));
    EXPECT_EQ(FuzzySearchService::normalize(QString::fromUtf8("Œuvre")), QStringLiteral("uvre"));
    EXPECT_EQ(FuzzySearchService::normalize(QString::fromUtf8("l'été")), QStringLiteral("lete"));
    EXPECT_EQ(FuzzySearchService::normalize(QString::fromUtf8("  Spider-Man :\u00A0 No Way  ")),
              QStringLiteral("spider-man no way"));
    EXPECT_EQ(FuzzySearchService::tokenize("The Lord of the Rings", true), QStringList({"lord", "rings"}));
    EXPECT_EQ(FuzzySearchService::tokenize("The Lord of the Rings"), QStringList({"the", "lord", "of", "the", "rings"}));
}

TEST(FuzzySearchService, EditDistanceAndSimilarity)
{
    EXPECT_EQ(FuzzySearchService::levenshteinDistance(u"kitten", u"sitting"), 3);
    EXPECT_EQ(FuzzySearchService::levenshteinDistance(u"", u"abc"), 3);
    EXPECT_EQ(FuzzySearchService::levenshteinDistance(u"abc", u""), 3);
    // Beyond the words the stack rows hold.
    const QString longWord(70, u'a');
    EXPECT_EQ(FuzzySearchService::levenshteinDistance(longWord, longWord.first(65) + QStringLiteral("bbbbbb")), 6);
    EXPECT_EQ(FuzzySearchService::levenshteinDistance(u"b", longWord), 70);
    EXPECT_DOUBLE_EQ(FuzzySearchService::similarity(u"", u""), 1.0);
    EXPECT_DOUBLE_EQ(FuzzySearchService::similarity(u"a", u""), 0.0);
    EXPECT_DOUBLE_EQ(FuzzySearchService::similarity(u"matrx", u"matrix"), 1.0 - 1.0 / 6.0);
}

TEST(FuzzySearchService, MatchScores)
{
    struct Case {
        const char *query;
        const char *candidate;
        double score;
    };
    const std::vector<Case> cases = {
        {"star wars", "Star Wars: A New Hope", 1.0},
        {"the matrx", "The Matrix Reloaded", 0.9},
        {"trix", "The Matrix", 0.84},
        {"reloaded matrx", "The Matrix Reloaded", 0.875},
        {"the", "The Matrix", 1.0}, // a query of stop words alone keeps them
        {"xyz", "The Matrix", 0.0},
        {"matrix", "", 0.0},
        {"mat", "The Matrix", 1.0}, // prefix 0.9, in order
        // Three edits over ten letters is just similar enough; four are not.
        {"abcdefghij", "abcdefg", 0.852},
        {"abcdefghij", "abcdef", 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.query) + " / " + c.candidate);
        EXPECT_NEAR(FuzzySearchService::calculateMatchScore(c.query, c.candidate), c.score, 1e-9);
    }
}

// Rankings split a repeated group once and score a name with its group's words after its own: the score
// must be that of "name group", whatever stands at the seam.
TEST(FuzzySearchService, WordsOfANameAndItsGroupScoreAsTheirJoinedText)
{
    const std::vector<std::pair<QString, QString>> candidates = {
        {"FR: Canal+ Sport HD", "FR | Sports"}, {"Téva.", "Ciné & Séries"}, {"BBC-", "-News"},
        {"뉴스 채널", "한국"},                  {"Łódź TV", ""},            {"", "Sports"}};
    for (const QString query : {"sport", "news bbc", "teva cine", "lodz tv", "뉴스", "and series"}) {
        const QStringList queryWords = FuzzySearchService::tokenize(query, true);
        for (const auto &[name, group] : candidates) {
            SCOPED_TRACE((query + " / " + name + " / " + group).toStdString());
            EXPECT_DOUBLE_EQ(FuzzySearchService::scoreWords(queryWords, FuzzySearchService::tokenize(name) + FuzzySearchService::tokenize(group)),
                             FuzzySearchService::calculateMatchScore(query, name + QLatin1Char(' ') + group));
        }
    }
}

TEST(FuzzySearchService, SearchRanksAndLimits)
{
    const QStringList titles = {"Matrix Reloaded", "The Matrix", "Matrix", "Matrix Revolutions", "Animatrix", "Dune"};
    const auto all = FuzzySearchService::search("matrix", titles, [](const QString &t) { return t; });
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all.front().score, 1.0);
    EXPECT_EQ(all.back().item, QStringLiteral("Animatrix"));
    EXPECT_NEAR(all.back().score, 0.84, 1e-9);

    const auto best = FuzzySearchService::search("matrix", titles, [](const QString &t) { return t; }, 2);
    ASSERT_EQ(best.size(), 2);
    EXPECT_EQ(best[0].item, QStringLiteral("Matrix Reloaded"));
    EXPECT_EQ(best[1].item, QStringLiteral("The Matrix"));

    int scored = 0;
    EXPECT_TRUE(FuzzySearchService::search(" \t", titles, [&](const QString &t) { ++scored; return t; }).isEmpty());
    EXPECT_EQ(scored, 0);
}
