/*
 * Sends each text chunk to the digest, the format detector and the line work, which share no
 * members and so can run on different threads. The line work holds an EXTINF line until its
 * address comes, gathers the pairs into runs and has each run built into a block. Built blocks
 * wait in a queue in file order and leave it from the front. `finish` must come after the last
 * chunk: it ends the line work, then pushes out what is still held.
 */
#include "features/playlist/data/m3u/m3u_stream_sink.h"

#include "core/models/entry_text_bounds.h"
#include "core/services/diagnostics_service.h"
#include "core/utils/text_spaces.h"

#include <QThreadPool>

namespace {
constexpr QStringView kHeaderMarker = u"#EXTM3U";
constexpr QStringView kEntryMarker = u"#EXTINF";
// The opening quote is part of the pattern, so the value starts right after the match.
constexpr QStringView kGuideAttribute = u"x-tvg-url=\"";
// Pairs handed to one build job: large enough to pay for the hand-over, small enough to keep all
// builders busy.
constexpr std::size_t kPairsPerBuildJob = 1024;
} // namespace

M3uStreamSink::M3uStreamSink(qint64 playlistId, BlockHandler onBlock, ChannelCleanRules cleanRules,
                             QThreadPool *builders)
    : m_playlistId(playlistId), m_onBlock(std::move(onBlock)), m_cleanRules(std::move(cleanRules)),
      m_builders(builders)
{
}

M3uStreamSink::~M3uStreamSink()
{
    // Line work can add to `m_inFlight`, so it is stopped before the queue is walked. The results
    // of the remaining jobs are dropped, not delivered.
    m_lines.cancel();
    for (WorkerFuture<M3uParsedBlock> &job : m_inFlight)
        job.waitForFinished();
}

void M3uStreamSink::addChunk(const QString &chunk)
{
    m_digest.add(chunk);
    m_format = m_detector.add(chunk);
    m_lines.add(chunk);
}

void M3uStreamSink::readLines(const QString &chunk)
{
    // The header marker is rare: one search over the chunk spares a search of every line.
    const bool chunkHoldsHeader = !m_epgUrlFound && chunk.contains(kHeaderMarker);
    m_splitter.add(chunk, [&](QStringView line, const QString &storage) {
        // A line joined from the carry has its own storage. Its header marker may have been split,
        // as "#EXT" and "M3U", so that the search of the chunk missed it.
        const bool fromCarry = storage.constData() != chunk.constData();
        processLine(line, storage, !m_epgUrlFound && (chunkHoldsHeader || fromCarry));
    });
    if (m_builders)
        deliverFinished(false);
}

QString M3uStreamSink::finish()
{
    // Comes first because everything below uses the splitter, the pending entry and the pairs,
    // which belong to the line work until it ends.
    m_lines.finish();
    const QString last = m_splitter.flush();
    processLine(last, last, !m_epgUrlFound);
    m_format = m_detector.finish();
    // Sends the last, partly filled run: 2500 pairs make two jobs of 1024 and this one of 452.
    dispatchPairs();
    deliverFinished(true);
    if (m_inferenceStats.hasAny())
        diagnostics().info(QStringLiteral("GENERAL"), QStringLiteral("[M3U Streaming] ") + m_inferenceStats.toString());
    return m_digest.digest();
}

void M3uStreamSink::readHeader(QStringView line)
{
    if (!line.contains(kHeaderMarker))
        return;
    const qsizetype marker = line.indexOf(kHeaderMarker, 0, Qt::CaseInsensitive);
    QStringView found;
    for (qsizetype at = line.indexOf(kGuideAttribute, marker + kHeaderMarker.size(), Qt::CaseInsensitive); at >= 0;
         at = line.indexOf(kGuideAttribute, at + 1, Qt::CaseInsensitive)) {
        const qsizetype valueStart = at + kGuideAttribute.size();
        const qsizetype close = line.indexOf(u'"', valueStart);
        // Empty or unclosed values are passed over, so the last non-empty one on the line wins.
        if (close > valueStart)
            found = line.sliced(valueStart, close - valueStart);
    }
    // A guide address too long to be one is none; the search goes on.
    if (!EntryTextBounds::address(found).isNull()) {
        m_epgUrl = found.toString();
        m_epgUrlFound = true;
    }
}

void M3uStreamSink::processLine(QStringView rawLine, const QString &storage, bool mayHoldHeader)
{
    if (mayHoldHeader)
        readHeader(rawLine);
    const QStringView line = TextSpaces::trimmedView(rawLine);
    // A second EXTINF line before any address replaces the first, whose entry is dropped.
    if (line.startsWith(kEntryMarker)) {
        m_pendingExtinf = line;
        // The pending line is a view; holding its storage keeps the text alive when the address
        // comes in a later chunk.
        m_pendingStorage = storage;
        m_linesSinceExtinf = 0;
        return;
    }
    // An address with no EXTINF line waiting for it makes no entry.
    if (m_pendingExtinf.isNull())
        return;
    if (!line.isEmpty() && !line.startsWith(u'#')) {
        m_pairs.add(m_pendingExtinf, m_pendingStorage, line, storage);
        m_pendingExtinf = QStringView();
        m_pendingStorage = QString();
        m_linesSinceExtinf = 0;
        if (m_pairs.pairs.size() >= kPairsPerBuildJob)
            dispatchPairs();
        return;
    }
    // Blank lines and other "#" lines count here: 32 are tolerated, and the 33rd gives the entry
    // up.
    if (++m_linesSinceExtinf > kMaxLinesBeforeUrl) {
        m_pendingExtinf = QStringView();
        m_pendingStorage = QString();
        m_linesSinceExtinf = 0;
    }
}

void M3uStreamSink::dispatchPairs()
{
    if (m_pairs.pairs.empty())
        return;
    M3uLinePairs pairs = std::exchange(m_pairs, {});
    if (!m_builders) {
        deliver(M3uEntryBlockBuilder::build(pairs, m_playlistId, m_cleanRules));
        return;
    }
    // The job owns the pairs and copies of the id and rules, so it never reads the sink's members
    // while the line work changes them.
    m_inFlight.push_back(runOnWorker(m_builders, [pairs = std::move(pairs), id = m_playlistId,
                                                        rules = m_cleanRules] {
        return M3uEntryBlockBuilder::build(pairs, id, rules);
    }));
    // Bounds the text held by waiting jobs when the builders fall behind the reader.
    if (m_inFlight.size() > std::size_t(std::max(1, m_builders->maxThreadCount()) + 1))
        m_inFlight.front().waitForFinished();
}

void M3uStreamSink::deliverFinished(bool waitForAll)
{
    // Stops at the first unfinished job even if later ones are done, since a later block must not
    // overtake it.
    while (!m_inFlight.empty() && (waitForAll || m_inFlight.front().isFinished())) {
        WorkerFuture<M3uParsedBlock> job = std::move(m_inFlight.front());
        m_inFlight.pop_front();
        deliver(job.takeResult());
    }
}

void M3uStreamSink::deliver(M3uParsedBlock &&block)
{
    m_inferenceStats.add(block.stats);
    // Runs on the thread that delivers, which may be the line thread or the caller of `finish`, so
    // the handler must not count on one particular thread.
    m_onBlock(std::move(block.entries));
}
