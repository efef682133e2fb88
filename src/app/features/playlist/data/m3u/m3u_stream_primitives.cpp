#include "features/playlist/data/m3u/m3u_stream_primitives.h"

#include "core/utils/text_spaces.h"
#include "core/network/byte_stream.h"

#include <algorithm>

namespace {
constexpr QStringView kPlaylistMarker = u"#EXTM3U";
constexpr QStringView kEntryMarker = u"#EXTINF";
// How a web page starts, lower-cased.
constexpr QStringView kPageStarts[] = {u"<!doctype html", u"<html"};
// Odd 64-bit constants with well-spread bits, as strong word hashes use.
constexpr quint64 kPrime1 = 0x9E3779B185EBCA87ull;
constexpr quint64 kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr quint64 kPrime3 = 0x165667B19E3779F9ull;
constexpr quint64 kPrime5 = 0x27D4EB2F165667C5ull;

constexpr quint64 rotateLeft(quint64 value, int bits)
{
    return value << bits | value >> (64 - bits);
}
} // namespace

QString Utf8ChunkDecoder::decode(QByteArrayView bytes)
{
    if (!m_tail.isEmpty()) {
        QByteArray joined = std::exchange(m_tail, QByteArray());
        joined.append(bytes);
        return decode(joined);
    }
    const qsizetype tail = unfinishedTail(bytes);
    m_tail = bytes.last(tail).toByteArray();
    return convert(bytes.first(bytes.size() - tail));
}

QString Utf8ChunkDecoder::finish()
{
    return convert(std::exchange(m_tail, QByteArray()));
}

qsizetype Utf8ChunkDecoder::unfinishedTail(QByteArrayView bytes)
{
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
        if ((byte & 0xC0) == 0x80)
            continue;
        const qsizetype length = byte >= 0xF0 && byte <= 0xF4 ? 4 : byte >= 0xE0 && byte <= 0xEF ? 3
            : byte >= 0xC2 && byte <= 0xDF                      ? 2
                                                                : 1;
        return length > back ? back : 0;
    }
    return 0;
}

QString Utf8ChunkDecoder::convert(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return QString();
    QString text = m_decoder(bytes);
    if (m_atStart) {
        m_atStart = false;
        if (text.startsWith(QChar::ByteOrderMark))
            text.remove(0, 1);
    }
    return text;
}

M3uFormat M3uMarkerDetector::add(QStringView chunk)
{
    if (m_head.size() >= kMaxChars)
        return verdict(true);
    const qsizetype room = kMaxChars - m_head.size();
    if (chunk.size() > room)
        chunk = chunk.first(room);
    // A marker can straddle two chunks, so the search starts a marker's length before the new text.
    const qsizetype searchFrom = std::max<qsizetype>(0, m_head.size() - (kPlaylistMarker.size() - 1));
    m_head += chunk;
    if (!m_markerSeen) {
        const QStringView fresh = QStringView(m_head).sliced(searchFrom);
        m_markerSeen = fresh.contains(kPlaylistMarker) || fresh.contains(kEntryMarker);
    }
    return verdict(m_head.size() >= kMaxChars);
}

M3uMarkerDetector::PageTest M3uMarkerDetector::pageTest(bool finished)
{
    if (m_page != PageTest::undecided)
        return m_page;
    while (m_contentStart < m_head.size() && TextSpaces::isTrimSpace(m_head[m_contentStart].unicode()))
        ++m_contentStart;
    const QString snippet = QStringView(m_head).sliced(m_contentStart).first(
                                                 std::min(kSnippetChars, m_head.size() - m_contentStart))
                                .toString()
                                .toLower();
    for (const QStringView start : kPageStarts) {
        if (snippet.startsWith(start))
            return m_page = PageTest::page;
    }
    // Text that may still grow into a page start waits for more, unless there is no more.
    const bool mayBecomePage = std::any_of(std::begin(kPageStarts), std::end(kPageStarts),
                                           [&](QStringView start) { return start.startsWith(snippet); });
    if (!finished && snippet.size() < kSnippetChars && mayBecomePage)
        return PageTest::undecided;
    return m_page = PageTest::notPage;
}

M3uFormat M3uMarkerDetector::verdict(bool finished)
{
    switch (pageTest(finished)) {
    case PageTest::page:
        return M3uFormat::html;
    case PageTest::undecided:
        return M3uFormat::pending;
    case PageTest::notPage:
        break;
    }
    if (m_markerSeen)
        return M3uFormat::m3u;
    return finished ? M3uFormat::unrecognized : M3uFormat::pending;
}

QCoro::Task<M3uFormat> M3uMarkerDetector::sniff(ByteStream &stream, std::function<void()> release)
{
    M3uMarkerDetector detector;
    Utf8ChunkDecoder decoder;
    try {
        while (const std::optional<QByteArray> chunk = co_await stream.next()) {
            const M3uFormat format = detector.add(decoder.decode(*chunk));
            if (format != M3uFormat::pending) {
                release();
                co_return format;
            }
        }
    } catch (...) {
        release();
        throw;
    }
    detector.add(decoder.finish());
    release();
    co_return detector.finish();
}

M3uIncrementalHash::M3uIncrementalHash() : m_lanes{kPrime1 + kPrime2, kPrime2, 0, 0 - kPrime1} {}

void M3uIncrementalHash::addString(QStringView chunk)
{
    const char16_t *units = chunk.utf16();
    qsizetype left = chunk.size();
    m_units += quint64(left);
    if (m_blockFill > 0) {
        const qsizetype taken = std::min(left, kBlockUnits - m_blockFill);
        std::copy_n(units, taken, m_block + m_blockFill);
        m_blockFill += taken;
        units += taken;
        left -= taken;
        if (m_blockFill < kBlockUnits)
            return;
        addBlock(m_block);
        m_blockFill = 0;
    }
    for (; left >= kBlockUnits; units += kBlockUnits, left -= kBlockUnits)
        addBlock(units);
    std::copy_n(units, left, m_block);
    m_blockFill = left;
}

void M3uIncrementalHash::addBlock(const char16_t *units)
{
    for (int lane = 0; lane < 4; ++lane) {
        const char16_t *word = units + 4 * lane;
        const quint64 value = quint64(word[0]) | quint64(word[1]) << 16 | quint64(word[2]) << 32 | quint64(word[3]) << 48;
        m_lanes[lane] = rotateLeft(m_lanes[lane] + value * kPrime2, 31) * kPrime1;
    }
}

QString M3uIncrementalHash::digest() const
{
    quint64 state = rotateLeft(m_lanes[0], 1) + rotateLeft(m_lanes[1], 7) + rotateLeft(m_lanes[2], 12)
        + rotateLeft(m_lanes[3], 18) + m_units;
    for (qsizetype i = 0; i < m_blockFill; ++i)
        state = rotateLeft(state ^ (m_block[i] * kPrime5), 11) * kPrime1;
    // Every bit of the state reaches the 32 bits that are kept.
    state ^= state >> 33;
    state *= kPrime2;
    state ^= state >> 29;
    state *= kPrime3;
    state ^= state >> 32;
    return QStringLiteral("%1").arg(quint32(state), 8, 16, QLatin1Char('0'));
}
