#include "features/epg/data/parse/xmltv_segment_splitter.h"

#include "domain/guide/epg_errors.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kCdataOpen[] = "<![CDATA[";
constexpr qsizetype kCdataOpenLength = sizeof(kCdataOpen) - 1;
// Every reader of a run reads the document type declaration again: a longer one is read once, by the head.
constexpr qsizetype kLargestCopiedDeclaration = 64 * 1024;

bool endsName(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

bool isXmlDeclaration(QByteArrayView markup)
{
    return markup.size() > 6 && markup.startsWith("<?xml") && endsName(markup[5]);
}

// The first '>' from `from` on outside quoted values, or `size`; `quote` carries a value still open at
// the end of the bytes to the next piece.
qsizetype findTagEnd(const char *data, qsizetype from, qsizetype size, char &quote)
{
    // Kept in a local: a store through `quote` may alias the bytes and would be redone on every byte.
    char open = quote;
    qsizetype i = from;
    while (i < size) {
        if (open) {
            const void *close = std::memchr(data + i, open, size_t(size - i));
            if (!close) {
                i = size;
                break;
            }
            i = static_cast<const char *>(close) - data + 1;
            open = 0;
            continue;
        }
        const char c = data[i];
        if (c == '>') {
            quote = 0;
            return i;
        }
        if (c == '"' || c == '\'')
            open = c;
        ++i;
    }
    quote = open;
    return size;
}

} // namespace

XmltvSegmentSplitter::XmltvSegmentSplitter(qsizetype segmentBytes, PieceSink onHead, PieceSink onSegment,
                                           qsizetype largestChildBytes)
    : m_segmentBytes(segmentBytes)
    , m_largestChildBytes(largestChildBytes)
    , m_onHead(std::move(onHead))
    , m_onSegment(std::move(onSegment))
{
}

void XmltvSegmentSplitter::feed(const char *bytes, qsizetype length)
{
    m_pending.append(bytes, length);
    scan();
    forwardScanned();
}

void XmltvSegmentSplitter::finish()
{
    if (m_phase == Phase::children)
        emitChildren(m_lastBoundary);
    forward(m_pending.size());
}

void XmltvSegmentSplitter::handOver(const PieceSink &sink, qsizetype end)
{
    if (end <= 0)
        return;
    sink(m_pending.left(end));
    m_pending.remove(0, end);
    m_scanPos -= end;
    m_tagStart -= end;
    m_lastBoundary = std::max<qsizetype>(0, m_lastBoundary - end);
}

void XmltvSegmentSplitter::emitChildren(qsizetype end)
{
    handOver(m_onSegment, end);
}

void XmltvSegmentSplitter::forward(qsizetype end)
{
    handOver(m_onHead, end);
}

void XmltvSegmentSplitter::forwardScanned()
{
    switch (m_phase) {
    case Phase::children:
        return;
    case Phase::prologue: {
        // What the runs' prologue copies is held until its markup is complete.
        const bool held = m_mode == Mode::startTag || m_mode == Mode::instruction || m_mode == Mode::declaration
            || m_mode == Mode::subsetComment || m_mode == Mode::subsetInstruction;
        forward(held ? m_tagStart : m_scanPos);
        return;
    }
    case Phase::head:
    case Phase::tail:
        forward(m_scanPos);
        return;
    }
}

void XmltvSegmentSplitter::sendRestToHead()
{
    if (m_phase == Phase::children)
        emitChildren(m_lastBoundary);
    m_phase = Phase::head;
}

inline void XmltvSegmentSplitter::checkMarkupLength(Mode scanned) const
{
    if (scanned == Mode::text || scanned == Mode::cdata || m_scanPos - m_tagStart <= kLargestMarkupBytes)
        return;
    throw XmltvSyntaxException(QStringLiteral("markup longer than %1 bytes").arg(kLargestMarkupBytes));
}

void XmltvSegmentSplitter::scan()
{
    while (m_scanPos < m_pending.size()) {
        const char *data = m_pending.constData();
        const qsizetype size = m_pending.size();
        bool complete = true;
        const Mode scanned = m_mode;
        switch (m_mode) {
        case Mode::text: {
            const void *open = std::memchr(data + m_scanPos, '<', size_t(size - m_scanPos));
            if (!open) {
                m_scanPos = size;
                break;
            }
            m_scanPos = static_cast<const char *>(open) - data;
            complete = openMarkup();
            break;
        }
        case Mode::startTag:
            m_scanPos = findTagEnd(data, m_scanPos, size, m_quote);
            if (m_scanPos < size)
                closeStartTag(m_scanPos + 1, m_scanPos > 0 && m_scanPos > m_tagStart + 1 && data[m_scanPos - 1] == '/');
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
            complete = skipPast("-->", 3, Mode::text);
            if (complete)
                m_sawMarkup = true;
            break;
        case Mode::cdata:
            complete = skipPast("]]>", 3, Mode::text);
            break;
        case Mode::instruction:
            complete = skipPast("?>", 2, Mode::text);
            if (complete)
                closeMarkup();
            break;
        case Mode::subsetComment:
            complete = skipPast("-->", 3, Mode::declaration);
            break;
        case Mode::subsetInstruction:
            complete = skipPast("?>", 2, Mode::declaration);
            break;
        case Mode::declaration:
            complete = scanDeclaration();
            if (complete && m_mode == Mode::text)
                closeMarkup();
            break;
        }
        checkMarkupLength(scanned);
        if (m_phase == Phase::children && m_scanPos - m_lastBoundary > m_largestChildBytes)
            sendRestToHead();
        if (!complete)
            return;
    }
}

bool XmltvSegmentSplitter::openMarkup()
{
    const char *data = m_pending.constData();
    const qsizetype available = m_pending.size() - m_scanPos;
    m_tagStart = m_scanPos;
    if (available < 2)
        return false;
    const char next = data[m_scanPos + 1];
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
            m_quote = 0;
            m_scanPos += m_mode == Mode::cdata ? kCdataOpenLength : 2;
        } else {
            m_mode = Mode::declaration;
            m_bracketDepth = 0;
            m_quote = 0;
            m_scanPos += 2;
        }
    } else {
        m_mode = Mode::startTag;
        m_quote = 0;
        m_scanPos += 1;
    }
    return true;
}

bool XmltvSegmentSplitter::scanDeclaration()
{
    const char *data = m_pending.constData();
    const qsizetype size = m_pending.size();
    for (; m_scanPos < size; ++m_scanPos) {
        const char c = data[m_scanPos];
        if (m_quote) {
            if (c == m_quote)
                m_quote = 0;
        } else if (c == '"' || c == '\'') {
            m_quote = c;
        } else if (c == '[') {
            ++m_bracketDepth;
        } else if (c == ']') {
            --m_bracketDepth;
        } else if (c == '>' && m_bracketDepth <= 0) {
            ++m_scanPos;
            m_mode = Mode::text;
            return true;
        } else if (c == '<' && m_bracketDepth > 0) {
            // Comments and instructions of the internal subset may hold quotes of their own.
            if (size - m_scanPos < 4)
                return false;
            if (std::memcmp(data + m_scanPos, "<!--", 4) == 0) {
                m_mode = Mode::subsetComment;
                m_scanPos += 4;
                return true;
            }
            if (data[m_scanPos + 1] == '?') {
                m_mode = Mode::subsetInstruction;
                m_scanPos += 2;
                return true;
            }
        }
    }
    return true;
}

bool XmltvSegmentSplitter::skipPast(const char *terminator, qsizetype length, Mode next)
{
    const QByteArrayView rest(m_pending.constData() + m_scanPos, m_pending.size() - m_scanPos);
    const qsizetype found = rest.indexOf(QByteArrayView(terminator, length));
    if (found < 0) {
        // Keep the last bytes: the terminator may straddle the next piece.
        m_scanPos = std::max(m_scanPos, m_pending.size() - (length - 1));
        return false;
    }
    m_scanPos += found + length;
    m_mode = next;
    return true;
}

void XmltvSegmentSplitter::closeMarkup()
{
    if (m_phase != Phase::prologue)
        return;
    const QByteArrayView markup(m_pending.constData() + m_tagStart, m_scanPos - m_tagStart);
    const bool first = !m_sawMarkup;
    m_sawMarkup = true;
    if (markup.startsWith("<?")) {
        if (first && isXmlDeclaration(markup))
            m_segmentPrologue.append(markup);
        return;
    }
    if (markup.size() > kLargestCopiedDeclaration) {
        sendRestToHead();
        return;
    }
    m_segmentPrologue.append(markup);
}

void XmltvSegmentSplitter::closeStartTag(qsizetype end, bool selfClosing)
{
    m_mode = Mode::text;
    m_scanPos = end;
    switch (m_phase) {
    case Phase::prologue: {
        m_sawMarkup = true;
        qsizetype nameEnd = m_tagStart + 1;
        while (nameEnd < end && !endsName(m_pending[nameEnd]))
            ++nameEnd;
        m_rootName = m_pending.mid(m_tagStart + 1, nameEnd - m_tagStart - 1);
        if (selfClosing) {
            // An empty guide: everything is prologue and tail, read by the head.
            m_phase = Phase::tail;
            return;
        }
        m_depth = 1;
        m_segmentPrologue.append('<' + m_rootName + '>');
        forward(end);
        m_phase = Phase::children;
        return;
    }
    case Phase::children:
        if (!selfClosing)
            ++m_depth;
        else if (m_depth == 1)
            m_lastBoundary = end;
        if (m_lastBoundary >= m_segmentBytes)
            emitChildren(m_lastBoundary);
        return;
    case Phase::head:
        m_depth += selfClosing ? 0 : 1;
        return;
    case Phase::tail:
        return;
    }
}

void XmltvSegmentSplitter::closeEndTag(qsizetype tagStart, qsizetype end)
{
    m_mode = Mode::text;
    m_scanPos = end;
    switch (m_phase) {
    case Phase::prologue:
    case Phase::tail:
        return;
    case Phase::head:
        if (--m_depth <= 0)
            m_phase = Phase::tail;
        return;
    case Phase::children:
        --m_depth;
        if (m_depth == 1) {
            m_lastBoundary = end;
            if (m_lastBoundary >= m_segmentBytes)
                emitChildren(m_lastBoundary);
        } else if (m_depth <= 0) {
            emitChildren(tagStart);
            m_phase = Phase::tail;
        }
        return;
    }
}
