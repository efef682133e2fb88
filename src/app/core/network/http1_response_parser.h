#pragma once

// Reads one HTTP/1.1 answer off the connection as its bytes arrive: the status line and headers, then the
// body by its framing (a length, chunks ending in the zero-size chunk and its trailer, or the connection
// closing). Unlike the network layer, it tells a body that reached the end its framing marks from one the
// connection cut short.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QPair>

#include <stdexcept>

// Bytes that are no HTTP/1.1 answer: a bad status line, header or chunk size, or a head too large.
class Http1ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Http1ResponseParser {
public:
    enum class Framing { none, length, chunked, untilClose };

    // `answersHead`: the answer to a HEAD request, which has no body whatever its headers say.
    explicit Http1ResponseParser(bool answersHead = false);

    // Takes the next bytes of the connection and appends what they add to the body to `body`, as it
    // travelled (compressed when it was sent so). Bytes after the body's end are ignored. Throws
    // Http1ProtocolError, once `body` holds what came before the fault.
    void feed(QByteArrayView bytes, QByteArray &body);

    bool headReceived() const { return m_state > State::headers; }
    int status() const { return m_status; }
    const QByteArray &reasonPhrase() const { return m_reasonPhrase; }
    // In the order they came; a name may come more than once.
    const QList<QPair<QByteArray, QByteArray>> &headers() const { return m_headers; }
    // The values of every field named `name` (any case), joined by ", "; empty when there is none.
    QByteArray header(QByteArrayView name) const;
    Framing framing() const { return m_framing; }
    // The body reached the end its framing marks: a length that was met, the zero-size chunk with its
    // trailer, or an answer without a body. A body framed by the connection closing never does.
    bool complete() const { return m_state == State::complete; }

private:
    enum class State { statusLine, headers, lengthBody, chunkSize, chunkData, chunkEnd, trailer, untilClose, complete };

    static constexpr qsizetype kMaxHeadBytes = 256 * 1024;
    static constexpr qsizetype kMaxChunkLineBytes = 4 * 1024;

    // Takes bytes up to the next line feed; true once a whole line (without its line end) is in `m_line`.
    bool takeLine(QByteArrayView &bytes, qsizetype limit);
    void readStatusLine();
    void readHeaderLine();
    void endHead();
    void chooseFraming();
    void readChunkSize();

    bool m_answersHead;
    State m_state = State::statusLine;
    Framing m_framing = Framing::none;
    QByteArray m_line;
    bool m_lineDone = false;
    qsizetype m_headBytes = 0;
    int m_status = 0;
    QByteArray m_reasonPhrase;
    QList<QPair<QByteArray, QByteArray>> m_headers;
    qint64 m_remaining = 0;
};
