#include "features/playlist/data/m3u/m3u_stream_primitives.h"

#include "core/utils/text_spaces.h"
#include "core/network/byte_stream.h"

namespace {
constexpr QStringView kPlaylistMarker = u"#EXTM3U";
constexpr QStringView kEntryMarker = u"#EXTINF";
constexpr quint32 kFnvPrime = 0x01000193u;
} // namespace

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
    if (!m_snippetTaken) {
        const QStringView content = TextSpaces::trimmedStartView(m_head);
        if (!content.isEmpty()) {
            m_snippet = content.first(std::min(kSnippetChars, content.size())).toString();
            m_snippetTaken = true;
        }
    }
    return verdict(m_head.size() >= kMaxChars);
}

M3uFormat M3uMarkerDetector::verdict(bool finished) const
{
    const QString snippet = m_snippet.toLower();
    if (snippet.startsWith(u"<!doctype html") || snippet.startsWith(u"<html"))
        return M3uFormat::html;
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

void M3uIncrementalHash::addString(QStringView chunk)
{
    quint32 state = m_state;
    for (const QChar c : chunk)
        state = (state ^ c.unicode()) * kFnvPrime;
    m_state = state;
}

QString M3uIncrementalHash::digest() const
{
    return QStringLiteral("%1").arg(m_state, 8, 16, QLatin1Char('0'));
}
