/*
 * Checks the block-wise hash of M3uIncrementalHash against a plain FNV-1a loop that takes one unit
 * at a time. Random texts from several code unit ranges are hashed whole by plainFnv1a and
 * piecewise by hashInChunks, and both must give the same eight hex digits. Lengths and chunk sizes
 * put the cuts before, on and after block borders.
 */
#include "features/playlist/data/m3u/m3u_stream_primitives.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// Each UTF-16 unit goes in as one 16-bit step, not as two bytes, and the product wraps modulo
// 2^32.
QString plainFnv1a(QStringView text)
{
    quint32 state = 0x811C9DC5u;
    for (const QChar c : text)
        state = (state ^ c.unicode()) * 0x01000193u;
    return QStringLiteral("%1").arg(state, 8, 16, QLatin1Char('0'));
}

// An empty text adds nothing, so its digest is the start value; `chunk` must be above zero or the
// loop never advances.
QString hashInChunks(QStringView text, qsizetype chunk)
{
    M3uIncrementalHash hash;
    for (qsizetype at = 0; at < text.size(); at += chunk)
        hash.addString(text.sliced(at, std::min(chunk, text.size() - at)));
    return hash.digest();
}

QString unitsFrom(QRandomGenerator &random, qsizetype size, char16_t low, char16_t high)
{
    QString text(size, Qt::Uninitialized);
    // bounded() excludes its upper end, hence the + 1, done in int so that 0xFFFF becomes 65536
    // instead of wrapping to 0.
    for (QChar &c : text)
        c = QChar(char16_t(random.bounded(int(low), int(high) + 1)));
    return text;
}

} // namespace

TEST(M3uHashFold, KnownValues)
{
    EXPECT_EQ(hashInChunks(u"", 1), "811c9dc5");
    // The state goes from e40c292c after a to 4d2505ca after b and ends here after c.
    EXPECT_EQ(hashInChunks(u"abc", 1), "1a47e90b");
}

TEST(M3uHashFold, MatchesThePlainLoopForEveryLengthRangeAndChunking)
{
    QRandomGenerator random(75);
    struct Range {
        const char *name;
        char16_t low;
        char16_t high;
    };
    const Range ranges[] = {
        {"ascii", 0x20, 0x7E},   {"latin", 0x20, 0xFF},     {"above 0x7FF", 0x800, 0xD7FF},
        {"surrogates", 0xD800, 0xDFFF}, {"top", 0xFFFF, 0xFFFF}, {"any", 0x0000, 0xFFFF},
    };
    // Around one lane's 64 units, half a block (a tail from there on is folded padded), a block's 4096
    // and a few blocks.
    const qsizetype lengths[] = {1,    63,   64,   65,   2047,         2048,         2049, 4095,
                                 4096, 4097, 8191, 8192, 8193, 3 * 4096 + 17, 4096 + 3000, 70001};
    const qsizetype chunks[] = {1, 7, 4095, 4096, 5000, 1 << 20};
    for (const Range &range : ranges) {
        for (const qsizetype length : lengths) {
            const QString text = unitsFrom(random, length, range.low, range.high);
            const QString expected = plainFnv1a(text);
            for (const qsizetype chunk : chunks) {
                if (chunk == 1 && length > 8193)
                    continue;
                ASSERT_EQ(hashInChunks(text, chunk), expected)
                    << range.name << ", " << length << " units in chunks of " << chunk;
            }
        }
    }
}

TEST(M3uHashFold, BlocksOfDifferentWidthsInOneText)
{
    // Mostly ASCII with one unit above 0xFF or 0x7F in some blocks: each block takes its own width.
    QRandomGenerator random(7);
    QString text = unitsFrom(random, 6 * 4096, 0x20, 0x7E);
    // The three changed units lie inside the second block, at the end of the fourth and at the
    // start of the sixth.
    text[4096 + 100] = QChar(0x00E9);
    text[3 * 4096 + 4095] = QChar(0x20AC);
    text[5 * 4096] = QChar(0xFFFF);
    EXPECT_EQ(hashInChunks(text, text.size()), plainFnv1a(text));
    EXPECT_EQ(hashInChunks(text, 4096 + 1), plainFnv1a(text));
}
