// Collapsing must give what its rule says for every kind of blank, wherever in a name the blanks fall:
// its quick test looks at eight units at a time, so names of many lengths are put together from pieces.
#include "core/utils/text_spaces.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Every run of `\s` becomes one blank, then the ends are trimmed.
QString collapsedByRule(const QString &text)
{
    QString out;
    bool inRun = false;
    for (const QChar c : text) {
        const bool space = TextSpaces::isPatternSpace(c.unicode());
        if (space && !inRun)
            out.append(u' ');
        if (!space)
            out.append(c);
        inRun = space;
    }
    return TextSpaces::trimmed(out);
}

} // namespace

TEST(TextSpaces, CollapsedMakesEveryRunOneBlankAndTrims)
{
    // U+200B and U+180E look blank but are no `\s`; U+0085 is trimmed at the ends only.
    const QStringList blanks = {
        QStringLiteral(" "),      QStringLiteral("  "),     QStringLiteral("\t"),     QStringLiteral("\r\n"),
        QStringLiteral("\u00A0"), QStringLiteral("\u1680"), QStringLiteral("\u2000"), QStringLiteral("\u200A"),
        QStringLiteral("\u200B"), QStringLiteral("\u2028"), QStringLiteral("\u2029"), QStringLiteral("\u202F"),
        QStringLiteral("\u205F"), QStringLiteral("\u3000"), QStringLiteral("\uFEFF"), QStringLiteral("\u0085"),
        QStringLiteral("\u180E"), QStringLiteral("\u001F"), QStringLiteral("\u0008"), QStringLiteral("\u000E"),
    };
    const QStringList letters = {QStringLiteral("a"), QStringLiteral("é"), QStringLiteral("ب"), QStringLiteral("TF1")};
    std::mt19937 random(20261230u);
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> blankCount(0, 3);
    std::uniform_int_distribution<qsizetype> blank(0, blanks.size() - 1);
    std::uniform_int_distribution<qsizetype> letter(0, letters.size() - 1);
    for (int i = 0; i < 40000; ++i) {
        // Mostly letters, so that one blank alone decides whether the name needs collapsing.
        QString name;
        for (int n = length(random); n > 0; --n)
            name += letters[letter(random)];
        for (int n = blankCount(random); n > 0; --n)
            name.insert(std::uniform_int_distribution<qsizetype>(0, name.size())(random), blanks[blank(random)]);
        ASSERT_EQ(TextSpaces::collapsed(name), collapsedByRule(name)) << name.toStdString();
    }
}
