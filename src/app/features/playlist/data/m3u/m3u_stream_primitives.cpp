/*
 * Turns a body that arrives in pieces into text, lines, a verdict and a digest, carrying over
 * between calls just what a cut could split. Bytes go through the decoder first; the resulting
 * text can then feed the splitter, the detector and the hash independently. `sniff` joins decoder
 * and detector for callers that want nothing but the verdict, and ends the transfer as soon as it
 * is known.
 */
#include "features/playlist/data/m3u/m3u_stream_primitives.h"

#include "core/network/byte_stream.h"
#include "core/utils/text_spaces.h"
#include "core/utils/utf16_lanes.h"
#include "features/playlist/data/m3u/m3u_hash_fold.h"
#include "features/playlist/data/m3u/utf8_text_decoding.h"

#include <QtAlgorithms>

#include <algorithm>

namespace {
constexpr QStringView kPlaylistMarker = u"#EXTM3U";
// As long as the playlist marker, which matters: `add` steps back by the playlist marker's length
// for both, so a longer entry marker could be missed across two chunks.
constexpr QStringView kEntryMarker = u"#EXTINF";
// How a web page starts, lower-cased.
constexpr QStringView kPageStarts[] = {u"<!doctype html", u"<html"};
constexpr quint32 kFnvPrime = 0x01000193u;
} // namespace

QString Utf8ChunkDecoder::decode(QByteArrayView bytes)
{
    // The kept bytes go in front of the new ones and the whole is decoded again. `m_tail` is
    // emptied first, so this recurses once at most.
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

// Walks back over continuation bytes to the lead byte and compares the length it announces with
// the bytes present. A chunk ending in E2 82 gives 2, since E2 announces three bytes; one ending
// in C3 A9 is complete and gives 0.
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
    // Leaves `m_atStart` set, so a byte-order mark split over the first chunks is still recognised
    // once its last byte arrives.
    if (bytes.isEmpty())
        return QString();
    QString text = decodeUtf8Text(bytes, m_decoder);
    if (m_atStart) {
        m_atStart = false;
        if (text.startsWith(QChar::ByteOrderMark))
            text.remove(0, 1);
    }
    return text;
}

qsizetype NewlineSplitter::nextLineEnd(QStringView text, qsizetype from)
{
    const char16_t *units = text.utf16();
    const qsizetype size = text.size();
    qsizetype at = from;
#ifdef ORVIK_UTF16_LANES
    for (; at + Utf16Lanes::kCount <= size; at += Utf16Lanes::kCount) {
        const __m128i lanes = Utf16Lanes::load(units + at);
        const int ends = _mm_movemask_epi8(_mm_or_si128(Utf16Lanes::equal(lanes, u'\n'), Utf16Lanes::equal(lanes, u'\r')));
        // The mask has two bits per 16-bit lane, hence the halving: a match in lane 3 sets bits 6
        // and 7, and 6 / 2 gives 3.
        if (ends != 0)
            return at + qCountTrailingZeroBits(uint(ends)) / 2;
    }
#endif
    // Takes the units left over from the last full block, or the whole text when there is no
    // vector code.
    for (; at < size; ++at) {
        if (units[at] == u'\n' || units[at] == u'\r')
            return at;
    }
    return -1;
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
    // Must follow the computation of `searchFrom`, which needs the old length: with 10 units held,
    // the search starts at 4 and finds a marker whose first 6 units were already there.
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
    // `m_contentStart` persists between calls, so leading white space is not scanned again with
    // each chunk.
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
    // "<!doc" waits for more text, while "#EXT" can no longer become a page start and is settled
    // at once. White space alone leaves an empty snippet, which also waits.
    if (!finished && snippet.size() < kSnippetChars && mayBecomePage)
        return PageTest::undecided;
    return m_page = PageTest::notPage;
}

M3uFormat M3uMarkerDetector::verdict(bool finished)
{
    // The page test comes before the marker, so a web page that quotes a playlist marker is still
    // a web page.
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
    // A sequence left unfinished at the end still counts as text, so it is added before the final
    // verdict.
    detector.add(decoder.finish());
    release();
    co_return detector.finish();
}

void M3uIncrementalHash::addString(QStringView chunk)
{
    quint32 state = m_state;
    // `foldBlocks` takes the front of the chunk and returns how many units it covered; this loop
    // folds the remainder. The state carries on from chunk to chunk, so the cuts do not change the
    // digest.
    for (const QChar c : chunk.sliced(M3uHashFold::foldBlocks(state, chunk)))
        state = (state ^ c.unicode()) * kFnvPrime;
    m_state = state;
}

QString M3uIncrementalHash::digest() const
{
    // Zero padding keeps the width fixed: a state of 0x1a2b gives "00001a2b".
    return QStringLiteral("%1").arg(m_state, 8, 16, QLatin1Char('0'));
}
