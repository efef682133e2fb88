#pragma once

// Cuts an XMLTV document into pieces that can be read apart: runs of whole children of the root, and
// what only the head reader reads (the prologue up to the end of the root's start tag, the tail, and the
// rest of the document once a single child is too large to be held). For the readers of the runs it keeps
// a short prologue: the XML declaration, the document type declaration and the root's start tag without
// its attributes (the guide reads none of them), so a long comment or attribute is read once.
// It follows just enough XML to find those places: tags with their quoted attribute values, comments,
// CDATA sections, processing instructions and the document type declaration with its internal subset.
// It checks nothing else, the XML readers do, but it refuses markup longer than kLargestMarkupBytes,
// which the XML reader would hold whole. ASCII-compatible encodings only.
// The bytes stay in the chunks they were fed in: pieces are handed over as slices of those chunks.
#include "features/epg/data/parse/xmltv_byte_run.h"

#include <deque>
#include <functional>

class XmltvSegmentSplitter {
public:
    using PieceSink = std::function<void(XmltvByteRun piece)>;

    static constexpr qsizetype kLargestMarkupBytes = 16 * 1024 * 1024 + 64 * 1024;
    static constexpr qsizetype kLargestChildBytes = 4 * 1024 * 1024;

    // A run of children is handed over once it reaches `segmentBytes` at a place between two children.
    // A child longer than `largestChildBytes`, or a document type declaration too long to be copied, sends
    // the rest of the document to the head.
    XmltvSegmentSplitter(qsizetype segmentBytes, PieceSink onHead, PieceSink onSegment,
                         qsizetype largestChildBytes = kLargestChildBytes);

    // Throws XmltvSyntaxException on markup that is too long.
    void feed(QByteArray chunk);
    void feed(const char *bytes, qsizetype length) { feed(QByteArray(bytes, length)); }
    // Hands over the last run of children and what is left for the head.
    void finish();

    bool rootEnded() const { return m_phase == Phase::tail; }
    // What a reader of a run reads before it, then "</" + rootName() + ">" after it.
    const QByteArray &segmentPrologue() const { return m_segmentPrologue; }
    // The root's name as written ("tv", or "x:tv" with a prefix).
    const QByteArray &rootName() const { return m_rootName; }

private:
    // `head`: everything goes to the head, as it is scanned.
    enum class Phase { prologue, children, head, tail };
    enum class Mode { text, startTag, endTag, comment, cdata, instruction, declaration, subsetComment, subsetInstruction };

    // The fed bytes from one slice on: `data` holds the slice's bytes, which start at `base` in the document.
    struct Span {
        const char *data;
        qsizetype base;
        qsizetype size;
    };

    // Positions are counted from the document's first byte.
    Span spanAt(qsizetype position);
    // The `wanted` bytes at `position`, or as many as were fed, copied into `scratch` when they cross
    // slices; `available` is how many there are.
    const char *bytesAt(qsizetype position, qsizetype wanted, char *scratch, qsizetype &available);
    // The byte at `position`, which may be the last one handed over.
    char byteAt(qsizetype position);
    QByteArray copy(qsizetype from, qsizetype to);

    void scan();
    // Scans on to the end of `span`; false when more bytes are needed.
    bool scanSpan(const Span &span);
    // Classifies the markup at `m_scanPos` ('<'); false when more bytes are needed.
    bool openMarkup(const Span &span);
    // The next steps of each mode within `span`; those that give a bool give false when more bytes are needed.
    void scanStartTag(const Span &span);
    void scanEndTag(const Span &span);
    bool scanDeclaration(const Span &span);
    bool skipPast(const Span &span, const char *terminator, qsizetype length, Mode next);
    void closeMarkup();
    void closeStartTag(qsizetype end, bool selfClosing);
    void closeEndTag(qsizetype tagStart, qsizetype end);
    // Hands the bytes before `end` to `sink` and drops them.
    void handOver(const PieceSink &sink, qsizetype end);
    void emitChildren(qsizetype end);
    // Hands the bytes before `end` to the head.
    void forward(qsizetype end);
    // Sends the bytes that no reader needs held to the head, in the phases where the head reads them.
    void forwardScanned();
    // Throws when the markup scanned in `scanned` mode has grown too long.
    void checkMarkupLength(Mode scanned) const;
    void sendRestToHead();

    qsizetype m_segmentBytes;
    qsizetype m_largestChildBytes;
    PieceSink m_onHead;
    PieceSink m_onSegment;
    Phase m_phase = Phase::prologue;
    Mode m_mode = Mode::text;
    // The bytes fed and not yet handed over, from `m_pendingStart` to `m_end`.
    std::deque<XmltvByteRun::Slice> m_pending;
    qsizetype m_pendingStart = 0;
    qsizetype m_end = 0;
    char m_lastHandedOver = 0;
    // The slice of `m_pending` that the scan is in, and where it starts.
    std::size_t m_cursor = 0;
    qsizetype m_cursorStart = 0;
    qsizetype m_scanPos = 0;
    qsizetype m_tagStart = 0;
    char m_quote = 0;
    int m_bracketDepth = 0;
    int m_depth = 0;
    // The end of the last child of the root that is still pending.
    qsizetype m_lastBoundary = 0;
    bool m_sawMarkup = false;
    QByteArray m_segmentPrologue;
    QByteArray m_rootName;
};
