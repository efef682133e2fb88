/*
 * Pins how search text is folded to a plain form, how folded texts are compared and measured by
 * code point, and when a query is worth running. The expected values are exact strings, so a
 * change to the folding shows up here case by case.
 */
#include "core/search/search_normalization.h"
#include "core/search/search_policy.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SearchNormalization, FoldsAccentsLigaturesPunctuationAndHangul)
{
    struct Case {
        const char *text;
        const char *normal;
    };
    // Punctuation separates words but leaves no blank at either end, so a text of punctuation
    // alone folds to nothing. An ampersand becomes the word "and".
    const std::vector<Case> cases = {
        {"ÉCOLE", "ecole"},
        {"Ça va ?", "ca va"},
        {"한", "\u1112\u1161\u11AB"},
        {"가", "\u1100\u1161"},
        {"Mötley Crüe", "motley crue"},
        {"Rock&Roll", "rock and roll"},
        {"œuvre", "oeuvre"},
        {"L'Île-de-France & Co.", "l ile de france and co"},
        {"Ærø", "aero"},
        {"Straße", "strasse"},
        {"?!…«»", ""},
        {"", ""},
        {"ǖ ǣ ǿ", "u ae o"},
        {"ά й Ё", "α и е"},
        {"क़", "क\u093C"},
        {"\u2000x\u3000y", "x y"},
        {"İstanbul Þór Łódź", "istanbul thor lodz"},
        {"\u1FEFa", "a"}, // decomposes to the grave accent, which is punctuation
        {"\u03D3", "\u03D2"},
        {"\uF900", "\u8C48"},
        {"😀 Ünï", "😀 uni"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(normalizeSearchText(QString::fromUtf8(c.text)).toStdString(), c.normal);
    }
}

TEST(SearchNormalization, ComparesByCodePoint)
{
    // The result is exactly -1, 0 or 1, and a prefix sorts before the longer text.
    EXPECT_EQ(compareSearchNormalized(u"abc", u"abd"), -1);
    EXPECT_EQ(compareSearchNormalized(u"ab", u"abc"), -1);
    EXPECT_EQ(compareSearchNormalized(u"abc", u"ab"), 1);
    EXPECT_EQ(compareSearchNormalized(u"abc", u"abc"), 0);
    // U+1F600 is above U+FF61 as a code point although its first surrogate is below it.
    EXPECT_EQ(compareSearchNormalized(u"\U0001F600", u"\uFF61"), 1);
    // Three code points, although the emoji takes two of the four UTF-16 units.
    EXPECT_EQ(searchNormalizedLength(u"a\U0001F600b"), 3);
    EXPECT_EQ(searchNormalizedLength(u""), 0);
}

TEST(SearchPolicy, QueryMustHoldMoreThanBlanks)
{
    EXPECT_FALSE(SearchPolicy::isMeaningful(u""));
    // The no-break space U+00A0 counts as a blank too.
    EXPECT_FALSE(SearchPolicy::isMeaningful(u" \t\u00A0"));
    EXPECT_TRUE(SearchPolicy::isMeaningful(u" a "));
}
