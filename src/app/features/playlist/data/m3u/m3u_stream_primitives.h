#pragma once

// The streaming building blocks of M3U reading: UTF-8 decoding across chunk boundaries, cutting text into
// lines, telling a playlist from a web page by the start of a body, and a digest of the whole text. None
// of them needs the whole body in memory.
#include <QString>
#include <QStringDecoder>
#include <QStringView>

#include <QCoro/QCoroTask>

#include <functional>

class ByteStream;

enum class M3uFormat { pending, m3u, html, unrecognized };

// UTF-8 chunks to text: a byte-order mark at the very start is dropped, malformed sequences become
// U+FFFD, and a sequence split between two chunks is decoded whole. The bytes of a sequence that a chunk
// leaves unfinished wait for the next chunk, so the text never depends on where the chunks end.
class Utf8ChunkDecoder {
public:
    QString decode(QByteArrayView bytes);
    // What is left of an unfinished sequence at the end of the body.
    QString finish();

    // How many bytes at the end of `bytes` begin a sequence that continues past them (0 to 3).
    static qsizetype unfinishedTail(QByteArrayView bytes);

private:
    QString convert(QByteArrayView bytes);

    QStringDecoder m_decoder{QStringDecoder::Utf8,
                             QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom};
    QByteArray m_tail;
    bool m_atStart = true;
};

// Cuts text chunks into complete lines at line feeds only (a CR stays at the line's end), carrying a
// partial last line over to the next chunk.
// Cuts text into lines. A line ends at a line feed, at a carriage return and line feed, or at a lone
// carriage return, as older systems write them; the line ends are not part of the lines.
class NewlineSplitter {
public:
    // Calls `onLine(line, storage)` for each complete line, in order; `line` views into `storage`, which the
    // callee may keep to hold on to the text.
    template<typename OnLine>
    void add(const QString &chunk, OnLine &&onLine);
    // The carried text (empty when the body ended with a line end); the carry is emptied.
    QString flush() { return std::exchange(m_carry, QString()); }

    // The first line feed or carriage return at or after `from`, or -1.
    static qsizetype nextLineEnd(QStringView text, qsizetype from);

private:
    QString m_carry;
    // The last chunk ended on a carriage return: a line feed that opens the next one belongs to it.
    bool m_afterCarriageReturn = false;
};

// Decides from at most the first 65,536 code units whether a body is a playlist or a web page. The page
// test reads the first 16 code units after the leading white space of that head, whatever the chunks
// that brought them, so a page is judged the same however its body is cut.
class M3uMarkerDetector {
public:
    static constexpr qsizetype kMaxChars = 65536;
    static constexpr qsizetype kSnippetChars = 16;

    M3uFormat add(QStringView chunk);
    // The final verdict: never pending.
    M3uFormat finish() { return verdict(true); }

    // The verdict of a whole body, reading no more of it than needed: `release` stops the transfer once the
    // verdict is known, at the end, and when the stream fails (whose error then passes on).
    static QCoro::Task<M3uFormat> sniff(ByteStream &stream, std::function<void()> release);

private:
    enum class PageTest { undecided, page, notPage };

    M3uFormat verdict(bool finished);
    PageTest pageTest(bool finished);

    QString m_head;
    qsizetype m_contentStart = 0;
    PageTest m_page = PageTest::undecided;
    bool m_markerSeen = false;
};

// A 32-bit FNV-1a digest of the decoded text, folding whole UTF-16 code units; it tells an unchanged
// playlist apart, it is no protection against tampering.
class M3uIncrementalHash {
public:
    void addString(QStringView chunk);
    // Exactly 8 lowercase hexadecimal digits.
    QString digest() const;

private:
    quint32 m_state = 0x811C9DC5u;
};

template<typename OnLine>
void NewlineSplitter::add(const QString &chunk, OnLine &&onLine)
{
    if (chunk.isEmpty())
        return;
    qsizetype from = std::exchange(m_afterCarriageReturn, false) && chunk.front() == u'\n' ? 1 : 0;
    for (;;) {
        const qsizetype end = nextLineEnd(chunk, from);
        if (end < 0)
            break;
        if (m_carry.isEmpty()) {
            onLine(QStringView(chunk).sliced(from, end - from), chunk);
        } else {
            m_carry += QStringView(chunk).sliced(from, end - from);
            const QString line = std::exchange(m_carry, QString());
            onLine(QStringView(line), line);
        }
        from = end + 1;
        if (chunk[end] == u'\r') {
            if (from == chunk.size())
                m_afterCarriageReturn = true;
            else if (chunk[from] == u'\n')
                ++from;
        }
    }
    if (from < chunk.size())
        m_carry += QStringView(chunk).sliced(from);
}
