#include "features/epg/data/parse/xmltv_parallel_reader.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace {

constexpr int kMaxReaderThreads = 8;
constexpr int kRunsPerThread = 2;
// A guide's programme takes a few hundred bytes: a run's events are reserved from its size, so that they
// are not moved again and again while the run is read. A run longer than a segment holds one large child,
// not more programmes: the reserve stops at a segment's worth.
constexpr qsizetype kBytesPerProgramme = 256;

// UTF-16 and UTF-32 documents, by their byte order mark or the zero bytes around the first '<'.
bool isAsciiCompatible(const char *bytes, qsizetype length)
{
    if (length < 2)
        return true;
    const auto first = static_cast<unsigned char>(bytes[0]);
    const auto second = static_cast<unsigned char>(bytes[1]);
    if ((first == 0xFE && second == 0xFF) || (first == 0xFF && second == 0xFE))
        return false;
    return first != 0 && second != 0;
}

} // namespace

QThreadPool &XmltvParallelReader::pool()
{
    static QThreadPool *readers = [] {
        auto *pool = new QThreadPool;
        pool->setMaxThreadCount(std::clamp(QThread::idealThreadCount() - 1, 1, kMaxReaderThreads));
        return pool;
    }();
    return *readers;
}

XmltvParallelReader::XmltvParallelReader(XmltvEventStateMachine::ChannelCallback onChannel,
                                         XmltvEventStateMachine::ProgramCallback onProgram, qsizetype segmentBytes,
                                         qsizetype largestChildBytes)
    : m_onChannel(std::move(onChannel))
    , m_onProgram(std::move(onProgram))
    , m_headEvents(m_onChannel, m_onProgram)
    , m_head(std::make_unique<XmltvDocumentReader>(m_headEvents))
    , m_maxRunning(qsizetype(pool().maxThreadCount()) * kRunsPerThread)
    , m_segmentBytes(segmentBytes)
    , m_largestChildBytes(largestChildBytes)
{
}

XmltvParallelReader::~XmltvParallelReader()
{
    for (WorkerFuture<SegmentOutcome> &running : m_running)
        running.waitForFinished();
}

void XmltvParallelReader::feed(QByteArray chunk)
{
    if (chunk.isEmpty())
        return;
    if (!m_decided)
        start(chunk);
    if (!m_splitter) {
        m_head->feed(chunk.constData(), chunk.size());
        return;
    }
    m_splitter->feed(std::move(chunk));
    replay(false);
}

void XmltvParallelReader::start(const QByteArray &chunk)
{
    m_decided = true;
    if (!isAsciiCompatible(chunk.constData(), chunk.size()))
        return;
    m_splitter = std::make_unique<XmltvSegmentSplitter>(
        m_segmentBytes,
        [this](XmltvByteRun piece) {
            // Whatever the head reads comes after every run handed over before it.
            replay(true);
            // In one call: expat reads an unfinished token again from its start on every call, and the
            // head's tokens may be megabytes long (a comment, a large child).
            const QByteArray bytes = piece.joined();
            m_head->feed(bytes.constData(), bytes.size());
        },
        [this](XmltvByteRun segment) { submit(std::move(segment)); }, m_largestChildBytes);
}

void XmltvParallelReader::submit(XmltvByteRun segment)
{
    while (qsizetype(m_running.size()) >= m_maxRunning) {
        m_running.front().waitForFinished();
        replay(false);
    }
    const QByteArray closing = "</" + m_splitter->rootName() + '>';
    m_running.push_back(runOnWorker(&pool(), &XmltvParallelReader::readSegment, m_splitter->segmentPrologue(),
                                          closing, std::move(segment)));
}

void XmltvParallelReader::replay(bool all)
{
    while (!m_running.empty() && (all || m_running.front().isFinished())) {
        SegmentOutcome outcome = m_running.front().takeResult();
        m_running.pop_front();
        if (outcome.failure)
            std::rethrow_exception(outcome.failure);
        for (Event &event : outcome.events) {
            if (auto *channel = std::get_if<ChannelEvent>(&event))
                m_onChannel(channel->id, channel->name);
            else
                m_onProgram(std::move(std::get<EpgProgram>(event)));
        }
    }
}

void XmltvParallelReader::finish()
{
    if (m_splitter) {
        m_splitter->finish();
        replay(true);
    }
    m_head->finish();
}

XmltvParallelReader::SegmentOutcome XmltvParallelReader::readSegment(QByteArray prologue, QByteArray closing,
                                                                    XmltvByteRun segment)
{
    SegmentOutcome outcome;
    outcome.events.reserve(size_t(std::min(segment.size(), kSegmentBytes) / kBytesPerProgramme));
    try {
        XmltvEventStateMachine events(
            [&outcome](const QString &id, const QString &name) { outcome.events.emplace_back(ChannelEvent{id, name}); },
            [&outcome](EpgProgram &&program) { outcome.events.emplace_back(std::move(program)); });
        XmltvDocumentReader reader(events);
        reader.feed(prologue.constData(), prologue.size());
        // Expat takes the run slice by slice; a tag cut between two slices is joined by it.
        for (const XmltvByteRun::Slice &slice : segment.slices())
            reader.feed(slice.view().data(), slice.length);
        reader.feed(closing.constData(), closing.size());
        reader.finish();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}
