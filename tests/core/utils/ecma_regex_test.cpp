#include "core/utils/ecma_regex.h"

#include <gtest/gtest.h>

#include <vector>

using EcmaRegex::Case;

TEST(EcmaRegex, MatchesLikeEcmaScriptWithoutUnicodeMode)
{
    struct Case_ {
        const char16_t *pattern;
        Case matching;
        const char16_t *subject;
        bool matches;
    };
    const std::vector<Case_> cases = {
        {u"a\\sb", Case::sensitive, u"a\u00A0b", true},    // \s covers Unicode spaces
        {u"a\\sb", Case::sensitive, u"a\uFEFFb", true},
        {u"a\\sb", Case::sensitive, u"a\u3000b", true},
        {u"a\\sb", Case::sensitive, u"a\u0085b", false},   // NEL is no \s
        {u"a[\\s-]b", Case::sensitive, u"a\u2028b", true},
        {u"a\\Sb", Case::sensitive, u"a\u00A0b", false},
        {u"\\d", Case::sensitive, u"\u0661", false},       // \d is ASCII
        {u"\\bx", Case::sensitive, u"\u00E9x", true},      // é is no word character
        {u"a$", Case::sensitive, u"a\n", false},           // $ is the very end
        {u"a.b", Case::sensitive, u"a\u2029b", false},     // . stops at line terminators
        {u"a.b", Case::sensitive, u"a\u00E9b", true},
        {u"^4k$", Case::insensitive, u"4K", true},
        {u"^k$", Case::insensitive, u"\u212A", false},     // no folding into ASCII
        {u"^s$", Case::insensitive, u"\u017F", false},
        {u"^R[e\u00E9]solution$", Case::insensitive, u"R\u00C9SOLUTION", true},
        {u"^[A-Z]{2}$", Case::insensitive, u"fr", true},
        {u"^[^a-z0-9]$", Case::insensitive, u"Q", false},
        {u"^\u00B5$", Case::insensitive, u"\u039C", true}, // micro sign and capital mu share an upper case
        {u"^H\\.265$", Case::insensitive, u"h.265", true},
        {u"^H\\.265$", Case::insensitive, u"hx265", false},
        {u"(?<=\\))\\d{4}", Case::sensitive, u"(x)2020", true},
    };
    for (const Case_ &c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        SCOPED_TRACE(pattern.toStdString() + " on " + QString::fromUtf16(c.subject).toStdString());
        const QRegularExpression expression = EcmaRegex::compile(pattern, c.matching);
        ASSERT_TRUE(expression.isValid()) << EcmaRegex::translate(pattern, c.matching).toStdString();
        EXPECT_EQ(expression.match(QString::fromUtf16(c.subject)).hasMatch(), c.matches);
    }
}

TEST(EcmaRegex, EscapedTextMatchesOnlyItself)
{
    const QString literal = QStringLiteral("(H.265)|[x]*+?^$/{1}-\\");
    const QRegularExpression expression = EcmaRegex::compile(u'^' + EcmaRegex::escape(literal) + u'$');
    EXPECT_TRUE(expression.match(literal).hasMatch());
    EXPECT_FALSE(expression.match(QStringLiteral("(HX265)|[x]*+?^$/{1}-\\")).hasMatch());
}

TEST(EcmaRegex, ReplacementsAreLiteralAndLeftToRight)
{
    QString text = QStringLiteral("a1b22c");
    EXPECT_EQ(EcmaRegex::replaceAll(text, EcmaRegex::compile(u"\\d+"), u"$1\\"), 2);
    EXPECT_EQ(text, QStringLiteral("a$1\\b$1\\c"));

    QString grouped = QStringLiteral("TF1HD M6FHD");
    EcmaRegex::replaceAllWithGroup(grouped, EcmaRegex::compile(u"([A-Z0-9])(F?HD)", Case::insensitive), 1);
    EXPECT_EQ(grouped, QStringLiteral("TF1 M6"));

    QString first = QStringLiteral("x-y-z");
    EXPECT_TRUE(EcmaRegex::removeFirst(first, EcmaRegex::compile(u"-")));
    EXPECT_EQ(first, QStringLiteral("xy-z"));
    EXPECT_FALSE(EcmaRegex::removeFirst(first, EcmaRegex::compile(u"\\d")));
}
