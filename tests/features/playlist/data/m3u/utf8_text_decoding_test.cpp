#include "features/playlist/data/m3u/utf8_text_decoding.h"

#include <QRandomGenerator>

#include <array>

#include <gtest/gtest.h>

namespace {

QStringDecoder statelessUtf8()
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
}

QString qtDecoded(QByteArrayView bytes)
{
    QStringDecoder decoder = statelessUtf8();
    return decoder(bytes);
}

QString fastDecoded(QByteArrayView bytes)
{
    QStringDecoder rest = statelessUtf8();
    return decodeUtf8Text(bytes, rest);
}

// Pieces of well-formed and malformed UTF-8: the edges of each sequence length's ranges, overlong forms,
// surrogates, code points past U+10FFFF, noncharacters, byte-order marks, stray and cut sequences.
const std::array<QByteArray, 31> kPieces = {
    "a",
    "Channel 1 HD|",
    "0123456789abcdefghij",
    "\n",
    "\x7F",
    "\xC2\x80",
    "\xC3\xA9",
    "\xDF\xBF",
    "\xC0\xAF",
    "\xC1\xBF",
    "\xC3",
    "\xE0\xA0\x80",
    "\xE2\x82\xAC",
    "\xED\x9F\xBF",
    "\xED\xA0\x80",
    "\xEE\x80\x80",
    "\xEF\xBB\xBF",
    "\xEF\xBF\xBE",
    "\xEF\xBF\xBF",
    "\xE0\x9F\xBF",
    "\xE2\x82",
    "\xF0\x90\x80\x80",
    "\xF0\x9F\x93\xBA",
    "\xF4\x8F\xBF\xBF",
    "\xF4\x90\x80\x80",
    "\xF0\x8F\xBF\xBF",
    "\xF5\x80\x80\x80",
    "\xF0\x9F",
    "\x80",
    "\xBF",
    "\xFF",
};

} // namespace

TEST(Utf8TextDecoding, GivesWhatQtsDecoderGivesForEveryPiece)
{
    // Each piece alone, then between ASCII runs long enough to take the sixteen-byte road on both sides.
    for (const QByteArray &piece : kPieces) {
        ASSERT_EQ(fastDecoded(piece), qtDecoded(piece)) << piece.toHex().constData();
        const QByteArray framed = QByteArray(21, 'x') + piece + QByteArray(17, 'y') + piece;
        ASSERT_EQ(fastDecoded(framed), qtDecoded(framed)) << piece.toHex().constData();
    }
}

TEST(Utf8TextDecoding, GivesWhatQtsDecoderGivesForMixedBytes)
{
    QRandomGenerator random(20261230);
    for (int round = 0; round < 4000; ++round) {
        QByteArray bytes;
        const int pieces = random.bounded(1, 40);
        for (int piece = 0; piece < pieces; ++piece) {
            if (random.bounded(6) == 0)
                bytes += char(random.bounded(256));
            else
                bytes += kPieces[random.bounded(int(kPieces.size()))];
        }
        ASSERT_EQ(fastDecoded(bytes), qtDecoded(bytes)) << bytes.toHex().constData();
    }
}
