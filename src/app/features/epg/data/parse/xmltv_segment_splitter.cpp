#include "features/epg/data/parse/xmltv_segment_splitter.h"

#include <cstring>

namespace {

constexpr char kCdataOpen[] = "<![CDATA[";
constexpr qsizetype kCdataOpenLength = sizeof(kCdataOpen) - 1;

bool endsName(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The first character from `from` on that `stop` accepts outside quoted values, or `size`.
template <typename Stop> qsizetype findOutsideQuotes(const char *data, qsizetype from, qsizetype size, char &quote, Stop stop)
{
    for (qsizetype i = from; i < size; ++i) {
        const char c = data[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (stop(c)) {
            return i;
        }
    }
    return size;
}

} // namespace

XmltvSegmentSplitter::XmltvSegmentSplitter(qsizetype segmentBytes, PieceSink onPrologue, PieceSink onSegment)
    : m_segmentBytes(segmentBytes)
    , m_onPrologue(std::move(onPrologue))
    , m_onSegment(std::move(onSegment))
{
}

void XmltvSegmentSplitter::feed(const char *bytes, qsizetype length)
{
    m_pending.append(bytes, length);
    if (m_phase != Phase::tail)
        scan();
}

QByteArray XmltvSegmentSplitter::finish()
{
    if (m_phase == Phase::children)
        emitChildren(m_lastBoundary);
    return std::exchange(m_pending, {});
}

void XmltvSegmentSplitter::emitChildren(qsizetype end)
{
    if (end <= 0)
        return;
    m_onSegment(m_pending.left(end));
    m_pending.remove(0, end);
    m_scanPos -= end;
    m_tagStart -= end;
    m_lastBoundary = 0;
}

void XmltvSegmentSplitter::scan()
{
    const char *data = m_pending.constData();
    while (m_phase != Phase::tail && m_scanPos < m_pending.size()) {
        data = m_pending.constData();
        const qsizetype size = m_pending.size();
        switch (m_mode) {
        case Mode::text: {
            const void *open = std::memchr(data + m_scanPos, '<', size_t(size - m_scanPos));
            if (!open) {
                m_scanPos = size;
                break;
            }
            m_scanPos = static_cast<const char *>(open) - data;
            if (!openMarkup())
                return;
            break;
        }
        case Mode::startTag:
            m_scanPos = findOutsideQuotes(data, m_scanPos, size, m_quote, [](char c) { return c == '>'; });
            if (m_scanPos < size)
                closeStartTag(m_scanPos + 1, m_scanPos > m_tagStart + 1 && data[m_scanPos - 1] == '/');
            break;
        case Mode::endTag: {
            const void *close = std::memchr(data + m_scanPos, '>', size_t(size - m_scanPos));
            if (!close) {
                m_scanPos = size;
                break;
            }
            closeEndTag(m_tagStart, static_cast<const char *>(close) - data + 1);
            break;
        }
        case Mode::comment:
            if (!skipPast("-->", 3))
                return;
            break;
        case Mode::cdata:
            if (!skipPast("]]>", 3))
                return;
            break;
        case Mode::instruction:
            if (!skipPast("?>", 2))
                return;
            break;
        case Mode::declaration:
            m_scanPos = findOutsideQuotes(data, m_scanPos, size, m_quote, [this](char c) {
                m_bracketDepth += c == '[' ? 1 : c == ']' ? -1 : 0;
                return c == '>' && m_bracketDepth <= 0;
            });
            if (m_scanPos < size) {
                ++m_scanPos;
                m_mode = Mode::text;
            }
            break;
        }
    }
}

bool XmltvSegmentSplitter::openMarkup()
{
    const char *data = m_pending.constData();
    const qsizetype available = m_pending.size() - m_scanPos;
    if (available < 2)
        return false;
    const char next = data[m_scanPos + 1];
    m_tagStart = m_scanPos;
    if (next == '/') {
        m_mode = Mode::endTag;
        m_scanPos += 2;
    } else if (next == '?') {
        m_mode = Mode::instruction;
        m_scanPos += 2;
    } else if (next == '!') {
        if (available < 4)
            return false;
        if (data[m_scanPos + 2] == '-' && data[m_scanPos + 3] == '-') {
            m_mode = Mode::comment;
            m_scanPos += 4;
        } else if (data[m_scanPos + 2] == '[') {
            if (available < kCdataOpenLength)
                return false;
            m_mode = std::memcmp(data + m_scanPos, kCdataOpen, size_t(kCdataOpenLength)) == 0 ? Mode::cdata
                                                                                               : Mode::declaration;
            m_bracketDepth = 0;
            m_scanPos += m_mode == Mode::cdata ? kCdataOpenLength : 2;
        } else {
            m_mode = Mode::declaration;
            m_bracketDepth = 0;
            m_scanPos += 2;
        }
    } else {
        m_mode = Mode::startTag;
        m_quote = 0;
        m_scanPos += 1;
    }
    return true;
}

bool XmltvSegmentSplitter::skipPast(const char *terminator, qsizetype length)
{
    const QByteArrayView rest(m_pending.constData() + m_scanPos, m_pending.size() - m_scanPos);
    const qsizetype found = rest.indexOf(QByteArrayView(terminator, length));
    if (found < 0) {
        // Keep the last bytes: the terminator may straddle the next piece.
        m_scanPos = std::max(m_scanPos, m_pending.size() - (length - 1));
        return false;
    }
    m_scanPos += found + length;
    m_mode = Mode::text;
    return true;
}

void XmltvSegmentSplitter::closeStartTag(qsizetype end, bool selfClosing)
{
    m_mode = Mode::text;
    m_scanPos = end;
    if (m_phase == Phase::prologue) {
        qsizetype nameEnd = m_tagStart + 1;
        while (nameEnd < end && !endsName(m_pending[nameEnd]))
            ++nameEnd;
        m_rootName = m_pending.mid(m_tagStart + 1, nameEnd - m_tagStart - 1);
        if (selfClosing) {
            // An empty guide: everything is prologue and tail, read by one reader.
            m_phase = Phase::tail;
            return;
        }
        m_depth = 1;
        m_onPrologue(m_pending.left(end));
        m_pending.remove(0, end);
        m_scanPos = 0;
        m_phase = Phase::children;
        return;
    }
    if (!selfClosing)
        ++m_depth;
    else if (m_depth == 1)
        m_lastBoundary = end;
    if (m_lastBoundary >= m_segmentBytes)
        emitChildren(m_lastBoundary);
}

void XmltvSegmentSplitter::closeEndTag(qsizetype tagStart, qsizetype end)
{
    m_mode = Mode::text;
    m_scanPos = end;
    if (m_phase == Phase::prologue)
        return;
    --m_depth;
    if (m_depth == 1) {
        m_lastBoundary = end;
        if (m_lastBoundary >= m_segmentBytes)
            emitChildren(m_lastBoundary);
    } else if (m_depth <= 0) {
        emitChildren(tagStart);
        m_phase = Phase::tail;
    }
}
