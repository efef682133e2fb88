/*
 * Consumes the connection's bytes in whatever pieces they arrive, as a state machine driven by
 * `feed`. `m_state` decides whether the next bytes are gathered into a line by `takeLine` or
 * copied to the body, and the read functions interpret the finished line and choose the next
 * state. The empty line after the headers leads through `endHead` to `chooseFraming`, which picks
 * the body's state from the status and headers. Everything half read stays in the members between
 * calls, so the pieces must be fed in order and one parser serves one answer.
 */
#include "core/network/http1_response_parser.h"

#include <QByteArrayList>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

constexpr int kSwitchingProtocols = 101;
constexpr int kNoContent = 204;
constexpr int kNotModified = 304;
// "HTTP/1.1 200": the version, a space and the three digits of the status.
constexpr qsizetype kStatusCodeAt = 9;
// The index just after the last digit; a longer line must have a space here.
constexpr qsizetype kStatusCodeEnd = 12;
// More digits than this overflow the length of any body we could hold.
constexpr qsizetype kMaxLengthDigits = 18;
// Fifteen hexadecimal digits are 60 bits, so the parsed size fits a `qint64`.
constexpr qsizetype kMaxChunkSizeDigits = 15;

// False for empty text as well, so an empty length or chunk size is refused without a test of its
// own. The cast matters because `isdigit` and `isxdigit` are undefined for the negative values a
// byte above 127 may have as a `char`.
bool allOf(QByteArrayView text, int (*test)(int))
{
    for (const char c : text)
        if (!test(static_cast<unsigned char>(c)))
            return false;
    return !text.isEmpty();
}

QByteArray trimmedOfBlanks(QByteArrayView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && (text[from] == ' ' || text[from] == '\t'))
        ++from;
    while (to > from && (text[to - 1] == ' ' || text[to - 1] == '\t'))
        --to;
    return text.sliced(from, to - from).toByteArray();
}

} // namespace

Http1ResponseParser::Http1ResponseParser(bool answersHead)
    : m_answersHead(answersHead)
{
}

void Http1ResponseParser::feed(QByteArrayView bytes, QByteArray &body)
{
    // One piece may hold several lines and parts of the body, so the loop goes on until the piece
    // is used up. A line that is still unfinished returns instead and is continued by the next
    // call.
    while (!bytes.isEmpty() && m_state != State::complete) {
        switch (m_state) {
        case State::statusLine:
        case State::headers:
        case State::trailer:
            if (!takeLine(bytes, kMaxHeadBytes - m_headBytes))
                return;
            // The line feed is counted too, so even empty lines use up the limit. The count is not
            // reset after an interim answer and trailer lines add to it, so all of them share
            // `kMaxHeadBytes`.
            m_headBytes += m_line.size() + 1;
            if (m_state == State::statusLine)
                readStatusLine();
            else if (m_state == State::headers)
                readHeaderLine();
            else if (m_line.isEmpty())
                m_state = State::complete;
            break;
        case State::chunkSize:
            if (!takeLine(bytes, kMaxChunkLineBytes))
                return;
            readChunkSize();
            break;
        case State::chunkEnd:
            if (!takeLine(bytes, kMaxChunkLineBytes))
                return;
            // Only the line end may stand between a chunk's data and the next size. A size of 3
            // followed by "abcd" leaves "d" in the line here and fails.
            if (!m_line.isEmpty())
                throw Http1ProtocolError("a chunk runs past its size");
            m_state = State::chunkSize;
            break;
        case State::lengthBody:
        case State::chunkData: {
            // With 10 bytes remaining, a piece of 4 is taken whole and leaves 6; a following piece
            // of 8 gives 6 to the body and its last 2 go round the loop in the next state.
            const qsizetype taken = qsizetype(std::min<qint64>(m_remaining, bytes.size()));
            body += bytes.first(taken);
            bytes = bytes.sliced(taken);
            m_remaining -= taken;
            if (m_remaining == 0)
                m_state = m_state == State::lengthBody ? State::complete : State::chunkEnd;
            break;
        }
        case State::untilClose:
            body += bytes;
            bytes = {};
            break;
        case State::complete:
            break;
        }
    }
}

bool Http1ResponseParser::takeLine(QByteArrayView &bytes, qsizetype limit)
{
    // A finished line stays in `m_line` for the read functions and is dropped only when the next
    // one begins. An unfinished line is kept, so "HTTP/1" and ".1 200" from two pieces become one
    // line.
    if (std::exchange(m_lineDone, false))
        m_line.clear();
    const qsizetype end = bytes.indexOf('\n');
    const qsizetype taken = end < 0 ? bytes.size() : end;
    // Tested before the bytes are added, so a line without an end cannot grow past the limit.
    if (m_line.size() + taken > limit)
        throw Http1ProtocolError("the answer's head or a chunk size line is too long");
    m_line += bytes.first(taken);
    bytes = bytes.sliced(end < 0 ? taken : taken + 1);
    if (end < 0)
        return false;
    // Done on the joined line, so it also works when the carriage return and the line feed came in
    // different pieces. A bare line feed ends a line as well.
    if (m_line.endsWith('\r'))
        m_line.chop(1);
    m_lineDone = true;
    return true;
}

void Http1ResponseParser::readStatusLine()
{
    // An empty line before the status line is allowed.
    if (m_line.isEmpty())
        return;
    const QByteArrayView line(m_line);
    // The size is tested before any index is used. In "HTTP/1.1 200 OK" the spaces are at 8 and 12
    // and the digits at 9 to 11; "HTTP/1.1 2000" fails because a digit stands at 12.
    if (!line.startsWith("HTTP/1.") || line.size() < kStatusCodeEnd || line[kStatusCodeAt - 1] != ' '
        || !allOf(line.sliced(kStatusCodeAt, 3), isdigit) || (line.size() > kStatusCodeEnd && line[kStatusCodeEnd] != ' '))
        throw Http1ProtocolError("the answer does not begin with an HTTP/1 status line");
    m_status = line.sliced(kStatusCodeAt, 3).toInt();
    m_reasonPhrase = line.size() > kStatusCodeEnd ? line.sliced(kStatusCodeEnd + 1).toByteArray() : QByteArray();
    m_state = State::headers;
}

void Http1ResponseParser::readHeaderLine()
{
    if (m_line.isEmpty()) {
        endHead();
        return;
    }
    // A line that starts with a blank continues the value of the field before it.
    if (m_line.front() == ' ' || m_line.front() == '\t') {
        if (m_headers.isEmpty())
            throw Http1ProtocolError("the headers begin with a continuation line");
        // The pieces are joined by one space: a value "a" continued by a tab and "b" becomes "a
        // b".
        m_headers.back().second += ' ' + trimmedOfBlanks(m_line);
        return;
    }
    const qsizetype colon = m_line.indexOf(':');
    // Without a colon the index is -1, which `first` does not allow. Raised to 0 it gives an empty
    // name, so a missing colon and a leading one fail in the same test.
    const QByteArrayView name = QByteArrayView(m_line).first(std::max<qsizetype>(colon, 0));
    if (name.isEmpty() || name.contains(' ') || name.contains('\t'))
        throw Http1ProtocolError("a header line is no field");
    m_headers.append({name.toByteArray(), trimmedOfBlanks(QByteArrayView(m_line).sliced(colon + 1))});
}

void Http1ResponseParser::endHead()
{
    // Must come before the test for interim answers, which would otherwise drop this one and read
    // whatever follows as a status line.
    if (m_status == kSwitchingProtocols)
        throw Http1ProtocolError("the server switched protocols unasked");
    // An interim answer: the real one follows.
    if (m_status < 200) {
        // Cleared so that the interim headers do not mix with those of the real answer. The state
        // goes straight back to the status line, so `headReceived()` stays false.
        m_headers.clear();
        m_state = State::statusLine;
        return;
    }
    chooseFraming();
}

void Http1ResponseParser::chooseFraming()
{
    // Comes before the headers are looked at, because such answers may state the length of a body
    // that is not sent. The framing stays `none`.
    if (m_answersHead || m_status == kNoContent || m_status == kNotModified) {
        m_state = State::complete;
        return;
    }
    // `header` joins repeated fields with commas, so the split sees the codings of all of them in
    // order. "identity, chunked" is left as chunked alone, while "gzip, chunked" is refused.
    QByteArrayList codings;
    for (const QByteArray &coding : header("transfer-encoding").split(','))
        if (const QByteArray name = trimmedOfBlanks(coding).toLower(); !name.isEmpty() && name != "identity")
            codings.append(name);
    if (!codings.isEmpty()) {
        // The chunks frame the body; a length beside them does not count.
        if (codings != QByteArrayList{"chunked"})
            throw Http1ProtocolError("the body has a transfer coding other than chunked");
        m_framing = Framing::chunked;
        m_state = State::chunkSize;
        return;
    }
    // `header` returns empty text both for a missing field and for an empty one. The first means
    // reading until the connection closes, the second is an error, so presence is tested apart.
    const bool hasLength = std::any_of(m_headers.begin(), m_headers.end(), [](const auto &field) {
        return field.first.compare("content-length", Qt::CaseInsensitive) == 0;
    });
    if (!hasLength) {
        m_framing = Framing::untilClose;
        m_state = State::untilClose;
        return;
    }
    // Repeated lengths must agree: "42, 42" gives 42 and "42, 43" fails. The split yields at least
    // one part and an empty part fails, so `length` is set once the loop ends.
    std::optional<qint64> length;
    for (const QByteArray &value : header("content-length").split(',')) {
        const QByteArray digits = trimmedOfBlanks(value);
        if (digits.size() > kMaxLengthDigits || !allOf(digits, isdigit) || (length && *length != digits.toLongLong()))
            throw Http1ProtocolError("the body's length is no number or is given twice differently");
        length = digits.toLongLong();
    }
    m_framing = Framing::length;
    m_remaining = *length;
    // An empty body is complete at once; in `lengthBody` the parser would wait for one more byte
    // before noticing.
    m_state = m_remaining == 0 ? State::complete : State::lengthBody;
}

void Http1ResponseParser::readChunkSize()
{
    // Anything after a semicolon is ignored: "1a;name=value" is a chunk of 26 bytes. A size of
    // zero is the last chunk, and trailer lines are then read up to an empty one.
    const qsizetype extension = m_line.indexOf(';');
    const QByteArray digits = trimmedOfBlanks(QByteArrayView(m_line).first(extension < 0 ? m_line.size() : extension));
    if (digits.size() > kMaxChunkSizeDigits || !allOf(digits, isxdigit))
        throw Http1ProtocolError("a chunk size line is no hexadecimal number");
    m_remaining = digits.toLongLong(nullptr, 16);
    m_state = m_remaining == 0 ? State::trailer : State::chunkData;
}

QByteArray Http1ResponseParser::header(QByteArrayView name) const
{
    QByteArrayList values;
    for (const auto &[field, value] : m_headers)
        if (QByteArrayView(field).compare(name, Qt::CaseInsensitive) == 0)
            values.append(value);
    return values.join(", ");
}
