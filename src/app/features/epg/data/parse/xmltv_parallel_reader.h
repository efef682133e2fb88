#pragma once

// Reads an XMLTV document on several threads and hands its channels and programmes on in document order,
// as one XmltvDocumentReader would: the document is cut between children of the root, each run of
// children is read by its own reader (with a short copy of the document's prologue before it, so
// encoding, document type and root are the same), and the results are replayed in order. The prologue,
// the tail and any child too large to be held are read by the head reader, which also sees what the cut
// cannot judge (an unfinished or badly closed root).
// Documents in an encoding that is not ASCII-compatible are read on one thread.
#include "core/concurrency/worker_future.h"
#include "features/epg/data/parse/xmltv_document_reader.h"
#include "features/epg/data/parse/xmltv_segment_splitter.h"


#include <deque>
#include <memory>
#include <variant>

class QThreadPool;

class XmltvParallelReader {
public:
    static constexpr qsizetype kSegmentBytes = 512 * 1024;

    XmltvParallelReader(XmltvEventStateMachine::ChannelCallback onChannel,
                        XmltvEventStateMachine::ProgramCallback onProgram, qsizetype segmentBytes = kSegmentBytes,
                        qsizetype largestChildBytes = XmltvSegmentSplitter::kLargestChildBytes);
    ~XmltvParallelReader();
    XmltvParallelReader(const XmltvParallelReader &) = delete;
    XmltvParallelReader &operator=(const XmltvParallelReader &) = delete;

    // Throws XmltvSyntaxException, or what a callback throws. The chunk is shared with the readers.
    void feed(QByteArray chunk);
    void feed(const char *bytes, qsizetype length) { feed(QByteArray(bytes, length)); }
    void finish();

    // The threads that read runs of children, shared by every parse of the process.
    static QThreadPool &pool();

private:
    struct ChannelEvent {
        QString id;
        QString name;
    };
    using Event = std::variant<ChannelEvent, EpgProgram>;
    struct SegmentOutcome {
        std::vector<Event> events;
        std::exception_ptr failure;
    };

    void start(const QByteArray &chunk);
    void submit(XmltvByteRun segment);
    // Replays finished runs in order; with `all`, waits for every run still being read.
    void replay(bool all);
    static SegmentOutcome readSegment(QByteArray prologue, QByteArray closing, XmltvByteRun segment);

    XmltvEventStateMachine::ChannelCallback m_onChannel;
    XmltvEventStateMachine::ProgramCallback m_onProgram;
    XmltvEventStateMachine m_headEvents;
    std::unique_ptr<XmltvDocumentReader> m_head;
    std::unique_ptr<XmltvSegmentSplitter> m_splitter;
    bool m_decided = false;
    std::deque<WorkerFuture<SegmentOutcome>> m_running;
    qsizetype m_maxRunning = 2;
    qsizetype m_segmentBytes;
    qsizetype m_largestChildBytes;
};
