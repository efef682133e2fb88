#include "features/playlist/data/m3u/m3u_ascii_blocks.h"

#include <QString>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

// Blocks of eight units are read at once: each case puts the unit that matters in a whole block, in the
// unit-by-unit tail, or where a block is broken off by non-ASCII text.
TEST(M3uAsciiBlocks, FindsEveryKindOfBlankWhereverItStands)
{
    struct Case {
        QString text;
        bool holdsBlank;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("http://line.example.com:8080/live/u/p/1.ts"), false},
        {QStringLiteral("http://line.example.com/a b/1.ts"), true},
        {QStringLiteral("http://line.example.com/live/1.ts\r"), true},
        {QStringLiteral("http://line.\texample.com/live/1.ts"), true},
        {QStringLiteral("http://line.example.com/\u00A0/1.ts"), true},
        {QStringLiteral("http://line.example.com/\u3000/1.ts"), true},
        {QStringLiteral("http://line.example.com/\u00E9t\u00E9/\u0085/1.ts"), false},
        {QStringLiteral("http://line.example.com/\u00E9t\u00E9/\u007F/\uFFFF"), false},
        {QStringLiteral("http://line.example.com/caf\u00E9 /1.ts"), true},
        {QStringLiteral(" "), true},
        {QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(M3uAsciiBlocks::containsPatternSpace(c.text), c.holdsBlank);
    }
}

TEST(M3uAsciiBlocks, LowersAsciiAndOtherLettersAlike)
{
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("HTTP://LINE.EXAMPLE.COM/MOVIE/1.MKV"), QStringLiteral("http://line.example.com/movie/1.mkv")},
        {QStringLiteral("@[`{AZaz09"), QStringLiteral("@[`{azaz09")},
        {QStringLiteral("VOD \u00C9T\u00C9 S\u00C9RIES \u0394ELTA"), QStringLiteral("vod \u00E9t\u00E9 s\u00E9ries \u03B4elta")},
        {QStringLiteral("Saison"), QStringLiteral("saison")},
        {QString(), QString()},
    };
    for (const auto &[text, lowered] : cases) {
        SCOPED_TRACE(text.toStdString());
        QString out(text.size(), QChar());
        M3uAsciiBlocks::lowerInto(text, reinterpret_cast<char16_t *>(out.data()));
        EXPECT_EQ(out, lowered);
    }
}

// Every length around the blocks of eight and sixteen units, of Latin-1 text with one unit above it at
// every place (the first, inside a block, in the overlapping last blocks, the last) or with none; the
// bytes past the text are never written.
TEST(M3uAsciiBlocks, NarrowsLatin1TextOfEveryLengthAndRefusesAnyOtherUnit)
{
    constexpr char kGuard = '#';
    const char16_t others[] = {0x0100, 0x017F, 0x7FFF, 0x8000, 0xFFFF};
    for (qsizetype size = 0; size <= 40; ++size) {
        QString latin1;
        for (qsizetype at = 0; at < size; ++at)
            latin1.append(QChar(char16_t(0x20 + (at * 37) % 0xE0)));
        std::vector<char> out(std::size_t(size) + 8, kGuard);
        ASSERT_TRUE(M3uAsciiBlocks::narrowLatin1Into(latin1, out.data())) << size;
        EXPECT_EQ(QByteArray(out.data(), size), latin1.toLatin1()) << size;
        EXPECT_EQ(std::count(out.begin() + size, out.end(), kGuard), 8) << size;
        for (qsizetype at = 0; at < size; ++at) {
            for (const char16_t other : others) {
                QString text = latin1;
                text[at] = QChar(other);
                std::vector<char> into(std::size_t(size) + 8, kGuard);
                EXPECT_FALSE(M3uAsciiBlocks::narrowLatin1Into(text, into.data())) << size << " at " << at << " unit " << int(other);
                EXPECT_EQ(std::count(into.begin() + size, into.end(), kGuard), 8) << size;
            }
        }
    }
}
