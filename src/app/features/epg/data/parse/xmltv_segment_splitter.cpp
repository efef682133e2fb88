/*
 * Follows the document's nesting in one pass over the fed chunks and cuts it into pieces for two
 * sinks. feed() queues a chunk, scan() moves m_scanPos over it and changes mode and phase, and
 * handOver() takes the bytes before a cut off the queue and gives them to a sink. Positions are
 * offsets in the whole document, and a cut made while scanning does not go past m_scanPos.
 * finish() comes last: it hands over whatever is still pending, scanned or not.
 */
#include "features/epg/data/parse/xmltv_segment_splitter.h"

#include "domain/guide/epg_errors.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char kCdataOpen[] = "<![CDATA[";
// sizeof counts the terminating zero, so one is taken off: nine characters.
constexpr qsizetype kCdataOpenLength = sizeof(kCdataOpen) - 1;
// Every reader of a run reads the document type declaration again: a longer one is read once, by the head.
constexpr qsizetype kLargestCopiedDeclaration = 64 * 1024;

bool endsName(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// `opening` holds the first bytes of a processing instruction of `size` bytes.
bool isXmlDeclaration(QByteArrayView opening, qsizetype size)
{
    // The sixth byte has to end the name, which keeps an instruction such as xml-stylesheet from
    // passing as the XML declaration.
    return size > 6 && opening.startsWith("<?xml") && endsName(opening[5]);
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
            // Inside a value nothing but its own quote character counts, so in a="x>y"> the '>' at
            // index 4 is jumped over and index 7 is returned.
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
            // A value carried in from the piece before has been closed by now, and the next tag
            // must not start inside it.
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

void XmltvSegmentSplitter::feed(QByteArray chunk)
{
    const qsizetype length = chunk.size();
    if (length == 0)
        return;
    // Empty chunks were turned away above, so a slice enters the queue with at least one byte.
    m_pending.push_back({std::move(chunk), 0, length});
    m_end += length;
    scan();
    forwardScanned();
}

void XmltvSegmentSplitter::finish()
{
    // Being in this phase here means that the root was not closed. The whole children still go out
    // as a run, and this has to come first, because the next call gives everything that is left to
    // the head, including an unfinished child.
    if (m_phase == Phase::children)
        emitChildren(m_lastBoundary);
    forward(m_end);
}

// Walks a cursor instead of searching from the front, since the scan mostly moves forward; a
// position behind the cursor starts again at the first slice. With slices of 10 and 5 bytes
// pending from 100, position 112 gives the second slice with base 110. `position` must lie between
// m_pendingStart and m_end, the latter excluded, or the index runs off the queue.
XmltvSegmentSplitter::Span XmltvSegmentSplitter::spanAt(qsizetype position)
{
    if (position < m_cursorStart) {
        m_cursor = 0;
        m_cursorStart = m_pendingStart;
    }
    while (m_cursorStart + m_pending[m_cursor].length <= position) {
        m_cursorStart += m_pending[m_cursor].length;
        ++m_cursor;
    }
    const XmltvByteRun::Slice &slice = m_pending[m_cursor];
    return {slice.chunk.constData() + slice.offset, m_cursorStart, slice.length};
}

const char *XmltvSegmentSplitter::bytesAt(qsizetype position, qsizetype wanted, char *scratch, qsizetype &available)
{
    available = std::min(wanted, m_end - position);
    if (available <= 0)
        return scratch;
    const Span span = spanAt(position);
    // The usual case copies nothing: the result points into the chunk, and holds as long as that
    // chunk does.
    if (position + available <= span.base + span.size)
        return span.data + (position - span.base);
    for (qsizetype copied = 0; copied < available;) {
        const Span next = spanAt(position + copied);
        const qsizetype from = position + copied - next.base;
        const qsizetype length = std::min(available - copied, next.size - from);
        std::memcpy(scratch + copied, next.data + from, size_t(length));
        copied += length;
    }
    return scratch;
}

char XmltvSegmentSplitter::byteAt(qsizetype position)
{
    // In the head phase a tag's bytes are handed over while the tag is still open, so the '/'
    // before a '>' may be gone already. One byte is remembered, so a caller may look back no
    // further than m_pendingStart - 1.
    if (position < m_pendingStart)
        return m_lastHandedOver;
    const Span span = spanAt(position);
    return span.data[position - span.base];
}

QByteArray XmltvSegmentSplitter::copy(qsizetype from, qsizetype to)
{
    QByteArray bytes(to - from, Qt::Uninitialized);
    qsizetype available = 0;
    const char *held = bytesAt(from, to - from, bytes.data(), available);
    // When the range crosses slices, bytesAt() has already gathered it in `bytes`; otherwise it
    // returned a pointer into the slice and the copy is made here.
    if (held != bytes.constData())
        std::memcpy(bytes.data(), held, size_t(available));
    return bytes;
}

void XmltvSegmentSplitter::handOver(const PieceSink &sink, qsizetype end)
{
    // A cut at or before the start is no cut, so a sink does not receive an empty piece and
    // slices().back() below has something to return.
    if (end <= m_pendingStart)
        return;
    XmltvByteRun piece;
    while (m_pendingStart < end) {
        XmltvByteRun::Slice &front = m_pending.front();
        const qsizetype taken = std::min(front.length, end - m_pendingStart);
        if (taken == front.length) {
            piece.append(std::move(front));
            m_pending.pop_front();
        } else {
            // The cut falls inside this slice, so the piece and the queue share its chunk. Of 10
            // bytes cut after 4, the piece gets 4 and the front keeps 6, with its offset moved on
            // by 4.
            piece.append({front.chunk, front.offset, taken});
            front.offset += taken;
            front.length -= taken;
        }
        m_pendingStart += taken;
    }
    const XmltvByteRun::Slice &last = piece.slices().back();
    m_lastHandedOver = last.chunk.at(last.offset + last.length - 1);
    // Slices may have left the front of the queue, so the old cursor index could name the wrong
    // one.
    m_cursor = 0;
    m_cursorStart = m_pendingStart;
    // Keeps the boundary from lying before the pending bytes, so the run length m_lastBoundary -
    // m_pendingStart does not go negative. After the root's start tag it also sets the place from
    // which the first child is measured.
    m_lastBoundary = std::max(m_lastBoundary, end);
    // The sink runs once the state is consistent again. If it throws, the piece has already left
    // the queue.
    sink(std::move(piece));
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
    // Runs leave at boundaries, from closeStartTag() and closeEndTag(); the bytes after the last
    // boundary belong to a child whose end is not known yet.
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
    // Complete children go out as a run first, which keeps the pieces in document order. m_depth
    // is left as it is, so the head phase goes on counting from there and still finds the root's
    // end.
    if (m_phase == Phase::children)
        emitChildren(m_lastBoundary);
    m_phase = Phase::head;
}

inline void XmltvSegmentSplitter::checkMarkupLength(Mode scanned) const
{
    // The mode from before the step is tested, because markup that has just ended has already set
    // m_mode to text. Text and CDATA have no limit here. A comment inside the document type
    // declaration counts towards the declaration, as m_tagStart stays at its start.
    if (scanned == Mode::text || scanned == Mode::cdata || m_scanPos - m_tagStart <= kLargestMarkupBytes)
        return;
    throw XmltvSyntaxException(QStringLiteral("markup longer than %1 bytes").arg(kLargestMarkupBytes));
}

void XmltvSegmentSplitter::scan()
{
    while (m_scanPos < m_end) {
        // False leaves m_scanPos on the first undecided byte, and the next feed() resumes there
        // with more bytes behind it.
        if (!scanSpan(spanAt(m_scanPos)))
            return;
    }
}

bool XmltvSegmentSplitter::scanSpan(const Span &span)
{
    const qsizetype spanEnd = span.base + span.size;
    // A run handed over inside this loop ends at or before m_scanPos, so a slice with bytes left
    // to scan stays queued and span.data remains valid.
    while (m_scanPos < spanEnd) {
        bool complete = true;
        const Mode scanned = m_mode;
        switch (m_mode) {
        case Mode::text: {
            const qsizetype from = m_scanPos - span.base;
            const void *open = std::memchr(span.data + from, '<', size_t(span.size - from));
            if (!open) {
                m_scanPos = spanEnd;
                break;
            }
            m_scanPos = span.base + (static_cast<const char *>(open) - span.data);
            complete = openMarkup(span);
            break;
        }
        case Mode::startTag:
            scanStartTag(span);
            break;
        case Mode::endTag:
            scanEndTag(span);
            break;
        case Mode::comment:
            complete = skipPast(span, "-->", 3, Mode::text);
            // A finished comment is not copied to the runs' prologue, but it counts as markup: an
            // instruction after it can no longer be the XML declaration.
            if (m_mode != scanned)
                m_sawMarkup = true;
            break;
        case Mode::cdata:
            complete = skipPast(span, "]]>", 3, Mode::text);
            break;
        case Mode::instruction:
            complete = skipPast(span, "?>", 2, Mode::text);
            if (m_mode != scanned)
                closeMarkup();
            break;
        case Mode::subsetComment:
            complete = skipPast(span, "-->", 3, Mode::declaration);
            break;
        case Mode::subsetInstruction:
            complete = skipPast(span, "?>", 2, Mode::declaration);
            break;
        case Mode::declaration:
            complete = scanDeclaration(span);
            // scanDeclaration() also returns at the end of the slice or on entering a subset
            // comment or instruction; text mode alone means that the declaration is complete.
            if (m_mode == Mode::text)
                closeMarkup();
            break;
        }
        checkMarkupLength(scanned);
        // Tested after the step, so a child that has just ended has already moved the boundary and
        // no longer counts.
        if (m_phase == Phase::children && m_scanPos - m_lastBoundary > m_largestChildBytes)
            sendRestToHead();
        if (!complete)
            return false;
    }
    return true;
}

bool XmltvSegmentSplitter::openMarkup(const Span &span)
{
    char scratch[kCdataOpenLength];
    qsizetype available = kCdataOpenLength;
    const char *markup = m_scanPos + kCdataOpenLength <= span.base + span.size
        ? span.data + (m_scanPos - span.base)
        : bytesAt(m_scanPos, kCdataOpenLength, scratch, available);
    m_tagStart = m_scanPos;
    // A lone '<' at the end of the fed bytes cannot be classified. The mode stays text and
    // m_scanPos stays on it, so it is looked at again with the next chunk.
    if (available < 2)
        return false;
    const char next = markup[1];
    if (next == '/') {
        m_mode = Mode::endTag;
        m_scanPos += 2;
    } else if (next == '?') {
        m_mode = Mode::instruction;
        m_scanPos += 2;
    } else if (next == '!') {
        if (available < 4)
            return false;
        if (markup[2] == '-' && markup[3] == '-') {
            m_mode = Mode::comment;
            // Searching after the opening dashes keeps them from serving as part of the closing
            // ones.
            m_scanPos += 4;
        } else if (markup[2] == '[') {
            if (available < kCdataOpenLength)
                return false;
            m_mode = std::memcmp(markup, kCdataOpen, size_t(kCdataOpenLength)) == 0 ? Mode::cdata : Mode::declaration;
            m_bracketDepth = 0;
            m_quote = 0;
            // Anything but CDATA moves on by 2, so that scanDeclaration() meets the '[' itself and
            // counts it in m_bracketDepth.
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

void XmltvSegmentSplitter::scanStartTag(const Span &span)
{
    const qsizetype close = findTagEnd(span.data, m_scanPos - span.base, span.size, m_quote);
    if (close == span.size) {
        m_scanPos = span.base + span.size;
        return;
    }
    const qsizetype end = span.base + close;
    // When the '>' is the first byte of a slice, the byte before it lies in an earlier slice or
    // has been handed over.
    const char before = close > 0 ? span.data[close - 1] : byteAt(end - 1);
    closeStartTag(end + 1, end > m_tagStart + 1 && before == '/');
}

void XmltvSegmentSplitter::scanEndTag(const Span &span)
{
    const qsizetype from = m_scanPos - span.base;
    const void *close = std::memchr(span.data + from, '>', size_t(span.size - from));
    if (!close) {
        m_scanPos = span.base + span.size;
        return;
    }
    // The tag's start goes along because the root's end tag has to stay out of the last run.
    closeEndTag(m_tagStart, span.base + (static_cast<const char *>(close) - span.data) + 1);
}

bool XmltvSegmentSplitter::scanDeclaration(const Span &span)
{
    const qsizetype spanEnd = span.base + span.size;
    for (; m_scanPos < spanEnd; ++m_scanPos) {
        const char c = span.data[m_scanPos - span.base];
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
            // A '>' inside the brackets of the internal subset ends an inner declaration, not this
            // one: it is met at depth 1 and passed over, and the one after the ']' is met at depth
            // 0.
            ++m_scanPos;
            m_mode = Mode::text;
            return true;
        } else if (c == '<' && m_bracketDepth > 0) {
            // Comments and instructions of the internal subset may hold quotes of their own.
            char scratch[4];
            qsizetype available = 0;
            const char *markup = bytesAt(m_scanPos, 4, scratch, available);
            if (available < 4)
                return false;
            if (std::memcmp(markup, "<!--", 4) == 0) {
                m_mode = Mode::subsetComment;
                m_scanPos += 4;
                return true;
            }
            if (markup[1] == '?') {
                m_mode = Mode::subsetInstruction;
                m_scanPos += 2;
                return true;
            }
        }
    }
    return true;
}

bool XmltvSegmentSplitter::skipPast(const Span &span, const char *terminator, qsizetype length, Mode next)
{
    const qsizetype from = m_scanPos - span.base;
    const qsizetype found = QByteArrayView(span.data + from, span.size - from).indexOf(QByteArrayView(terminator, length));
    if (found >= 0) {
        m_scanPos += found + length;
        m_mode = next;
        return true;
    }
    // The terminator may straddle this slice and the next, or the next piece still to come.
    char scratch[4];
    // Just the last length - 1 bytes can begin a straddling terminator, two of them for a comment.
    // If the slice ends in "--" and the next one starts with '>', the match begins two bytes
    // before the end and m_scanPos lands one byte into the next slice.
    for (qsizetype at = std::max(m_scanPos, span.base + span.size - (length - 1)); at < span.base + span.size; ++at) {
        qsizetype available = 0;
        const char *bytes = bytesAt(at, length, scratch, available);
        if (available < length) {
            m_scanPos = at;
            return false;
        }
        if (std::memcmp(bytes, terminator, size_t(length)) == 0) {
            m_scanPos = at + length;
            m_mode = next;
            return true;
        }
    }
    m_scanPos = span.base + span.size;
    return true;
}

void XmltvSegmentSplitter::closeMarkup()
{
    // Past the prologue the runs' readers need nothing more copied.
    if (m_phase != Phase::prologue)
        return;
    const bool first = !m_sawMarkup;
    m_sawMarkup = true;
    if (byteAt(m_tagStart + 1) == '?') {
        char scratch[6];
        qsizetype available = 0;
        const char *opening = bytesAt(m_tagStart, 6, scratch, available);
        if (first && isXmlDeclaration(QByteArrayView(opening, available), m_scanPos - m_tagStart))
            m_segmentPrologue.append(copy(m_tagStart, m_scanPos));
        return;
    }
    // Without the declaration the runs could not be read as the document is, so no runs are made
    // and the head reads everything.
    if (m_scanPos - m_tagStart > kLargestCopiedDeclaration) {
        sendRestToHead();
        return;
    }
    m_segmentPrologue.append(copy(m_tagStart, m_scanPos));
}

void XmltvSegmentSplitter::closeStartTag(qsizetype end, bool selfClosing)
{
    m_mode = Mode::text;
    m_scanPos = end;
    switch (m_phase) {
    case Phase::prologue: {
        m_sawMarkup = true;
        qsizetype nameEnd = m_tagStart + 1;
        while (nameEnd < end && !endsName(byteAt(nameEnd)))
            ++nameEnd;
        // The name is copied before forward() drops the tag's bytes.
        m_rootName = copy(m_tagStart + 1, nameEnd);
        if (selfClosing) {
            // An empty guide: everything is prologue and tail, read by the head.
            m_phase = Phase::tail;
            return;
        }
        m_depth = 1;
        m_segmentPrologue.append('<' + m_rootName + '>');
        // Done before the phase changes: the root's start tag goes to the head, and the pending
        // bytes then begin with the first child.
        forward(end);
        m_phase = Phase::children;
        return;
    }
    case Phase::children:
        // Depth 1 means directly inside the root. An empty element there is a whole child and
        // moves the boundary; a deeper one changes nothing.
        if (!selfClosing)
            ++m_depth;
        else if (m_depth == 1)
            m_lastBoundary = end;
        if (m_lastBoundary - m_pendingStart >= m_segmentBytes)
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
        // For a tv root with one programme holding one title the depth goes 1, 2, 3 on the start
        // tags and 2, 1, 0 on the end tags. Reaching 1 ends a child, reaching 0 ends the root.
        --m_depth;
        if (m_depth == 1) {
            m_lastBoundary = end;
            if (m_lastBoundary - m_pendingStart >= m_segmentBytes)
                emitChildren(m_lastBoundary);
        } else if (m_depth <= 0) {
            // The last run stops before the root's end tag, which the tail brings to the head; a
            // run's reader gets a closing tag of its own.
            emitChildren(tagStart);
            m_phase = Phase::tail;
        }
        return;
    }
}
