#pragma once

// Cuts an XMLTV document into pieces that can be read apart: the prologue (up to the end of the root's
// start tag), runs of whole children of the root, and the tail (the root's end tag and what follows).
// It follows just enough XML to find those places: tags with their quoted attribute values, comments,
// CDATA sections, processing instructions and the document type declaration. It checks nothing else;
// the XML reader that reads each piece does. ASCII-compatible encodings only.
#include <QByteArray>

#include <functional>

class XmltvSegmentSplitter {
public:
    using PieceSink = std::function<void(QByteArray piece)>;

    // A run of children is handed over once it reaches `segmentBytes` at a place between two children.
    XmltvSegmentSplitter(qsizetype segmentBytes, PieceSink onPrologue, PieceSink onSegment);

    void feed(const char *bytes, qsizetype length);
    // The last run of children; gives what is left after it: the tail, or the unfinished rest.
    QByteArray finish();

    bool hasPrologue() const { return m_phase != Phase::prologue; }
    bool rootEnded() const { return m_phase == Phase::tail; }
    // The root's name as written, for closing a piece ("tv", or "x:tv" with a prefix).
    const QByteArray &rootName() const { return m_rootName; }

private:
    enum class Phase { prologue, children, tail };
    enum class Mode { text, startTag, endTag, comment, cdata, instruction, declaration };

    void scan();
    // Classifies the markup at `m_scanPos` ('<'); false when more bytes are needed.
    bool openMarkup();
    bool skipPast(const char *terminator, qsizetype length);
    void closeStartTag(qsizetype end, bool selfClosing);
    void closeEndTag(qsizetype tagStart, qsizetype end);
    void emitChildren(qsizetype end);

    qsizetype m_segmentBytes;
    PieceSink m_onPrologue;
    PieceSink m_onSegment;
    Phase m_phase = Phase::prologue;
    Mode m_mode = Mode::text;
    QByteArray m_pending;
    qsizetype m_scanPos = 0;
    qsizetype m_tagStart = 0;
    char m_quote = 0;
    int m_bracketDepth = 0;
    int m_depth = 0;
    // The end of the last child of the root in `m_pending`.
    qsizetype m_lastBoundary = 0;
    QByteArray m_rootName;
};
