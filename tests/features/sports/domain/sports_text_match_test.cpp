/*
 * Runs the same texts and phrases through IndexedText and through the plain containsAny() and
 * requires equal answers, then pins one match and one miss.
 */
#include "features/sports/domain/sports_text_match.h"

#include <gtest/gtest.h>

using namespace SportsTextMatch;

// The word hashes only pass texts over: whatever they hold, the answer is the plain substring search's.
TEST(SportsTextMatchTest, IndexedTextFindsAPhraseExactlyWhereTheSubstringSearchDoes)
{
    struct Case {
        const char *text;
        QStringList phrases;
    };
    // The near misses matter most: the right words in the wrong order, "paris" inside "parisien",
    // only part of a phrase, an empty text and an empty phrase list.
    const QList<Case> cases = {
        {"Football : Paris Saint-Germain - Marseille", {"paris saint germain"}},
        {"Football : Marseille - Paris", {"paris saint germain", "paris"}},
        {"Ligue 1 : Saint-Étienne / Lens", {"saint etienne"}},
        {"Germain Saint Paris", {"paris saint germain"}},
        {"Le parisien du soir", {"paris"}},
        {"Magazine", {"paris", "marseille"}},
        {"", {"paris"}},
        {"Paris", {}},
    };
    for (const Case &c : cases) {
        const QString text = padded(QString::fromUtf8(c.text));
        EXPECT_EQ(IndexedText(text).containsAny(Phrases(c.phrases)), containsAny(text, paddedWords(c.phrases))) << c.text;
    }
    // The loop would also pass if both searches were wrong in the same way, so these two lines
    // state the expected answer outright.
    EXPECT_TRUE(IndexedText(padded("Paris SG - OM")).containsAny(Phrases({"om", "marseille"})));
    EXPECT_FALSE(IndexedText(padded("Paris SG - Lyon")).containsAny(Phrases({"om", "marseille"})));
}
