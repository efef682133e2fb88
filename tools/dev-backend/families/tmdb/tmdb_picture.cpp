/*
 * Builds a one-colour PNG in memory: a header chunk, one compressed chunk with all the rows, and
 * an end chunk, each framed by chunk() with its length and checksum.
 */
#include "families/tmdb/tmdb_picture.h"

#include <QtEndian>

#include <array>

namespace {

quint32 crc32(const QByteArray &bytes)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> values{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            values[n] = c;
        }
        return values;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(quint32 value)
{
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

// The length counts the data alone, while the checksum covers the type and the data.
QByteArray chunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type) + data;
    return bigEndian(quint32(data.size())) + typed + bigEndian(crc32(typed));
}

} // namespace

QByteArray TmdbPicture::png(int width, int height, quint32 rgb)
{
    QByteArray header = bigEndian(quint32(width)) + bigEndian(quint32(height));
    // Eight bits per channel, colour type 2 (RGB without alpha), then the standard compression and
    // filter methods and no interlacing.
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));

    // Each row starts with a filter byte, 0 for unfiltered, so a row 40 pixels wide takes 121
    // bytes.
    QByteArray row(1, '\0');
    for (int x = 0; x < width; ++x)
        row.append(char((rgb >> 16) & 0xFF)).append(char((rgb >> 8) & 0xFF)).append(char(rgb & 0xFF));
    // qCompress puts the length in front of the zlib stream.
    const QByteArray pixels = qCompress(row.repeated(height)).mid(4);

    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", pixels) + chunk("IEND", {});
}
