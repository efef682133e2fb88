/*
 * Bytes gather in m_bytes until a block is full, the pool decodes it, and a queue of futures keeps
 * the texts in body order. Both add() and finish() end by handing on what is ready; finish() also
 * waits for the rest.
 */
#include "features/playlist/data/m3u/m3u_block_decoder.h"

#include "features/playlist/data/m3u/m3u_stream_primitives.h"

#include <QThreadPool>
#include <QtConcurrent/qtconcurrenttask.h>

#include <algorithm>

namespace {
// Blocks are decoded before the entries of the text already read are built: every later step waits for
// the text.
constexpr int kDecodePriority = 1;
} // namespace

void M3uBlockDecoder::add(QByteArrayView bytes)
{
    if (m_bytes.isEmpty())
        m_bytes.reserve(kBlockBytes + bytes.size());
    m_bytes.append(bytes);
    if (m_bytes.size() >= kBlockBytes)
        startBlock(m_bytes.size() - Utf8ChunkDecoder::unfinishedTail(m_bytes));
    handOnDecoded(false);
}

void M3uBlockDecoder::finish()
{
    if (!m_bytes.isEmpty())
        startBlock(m_bytes.size());
    handOnDecoded(true);
}

QList<QString> M3uBlockDecoder::decodeSlices(const QByteArray &bytes, qsizetype size)
{
    QList<QString> texts;
    for (qsizetype at = 0; at < size;) {
        qsizetype end = std::min(at + kSliceBytes, size);
        // A cut inside a sequence moves back to its start, so the next slice begins with it. The
        // last slice is not trimmed.
        if (end < size)
            end -= Utf8ChunkDecoder::unfinishedTail(QByteArrayView(bytes).first(end));
        texts.append(Utf8ChunkDecoder::decodeComplete(QByteArrayView(bytes).sliced(at, end - at)));
        at = end;
    }
    return texts;
}

void M3uBlockDecoder::startBlock(qsizetype size)
{
    // The bytes past size stay in m_bytes for the next block; the old buffer still contains them,
    // hence the separate size.
    const QByteArray block = std::exchange(m_bytes, m_bytes.sliced(size));
    m_inFlight.push_back(QtConcurrent::task([block, size] { return decodeSlices(block, size); })
                             .onThreadPool(*m_pool)
                             .withPriority(kDecodePriority)
                             .spawn());
}

void M3uBlockDecoder::handOnDecoded(bool waitForAll)
{
    // Only the front is examined, so a later block that finishes early waits its turn. With nine
    // queued, takeResult() blocks on the front one.
    while (!m_inFlight.empty()
           && (waitForAll || m_inFlight.size() > kMaxBlocksInFlight || m_inFlight.front().isFinished())) {
        QFuture<QList<QString>> block = std::move(m_inFlight.front());
        m_inFlight.pop_front();
        for (const QString &text : block.takeResult())
            m_onText(text);
    }
}
