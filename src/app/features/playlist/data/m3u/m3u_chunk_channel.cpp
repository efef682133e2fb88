/*
 * A mutex-guarded queue hands body chunks to a blocking reader, and a count of queued bytes tells
 * the sending side when to pause. Popping below the mark, or stopping, posts a wake-up to this
 * object's thread. The waiting coroutine is resumed there, never on the reader's thread.
 */
#include "features/playlist/data/m3u/m3u_chunk_channel.h"

void M3uChunkChannel::push(QByteArray chunk)
{
    std::unique_lock lock(m_mutex);
    if (m_stopped)
        return;
    m_pendingBytes += chunk.size();
    m_chunks.enqueue(std::move(chunk));
    m_arrived.notify_one();
}

void M3uChunkChannel::close(M3uBodyEnd end)
{
    std::unique_lock lock(m_mutex);
    m_closed = true;
    m_end = end;
    m_arrived.notify_one();
}

bool M3uChunkChannel::isFull() const
{
    std::unique_lock lock(m_mutex);
    return m_pendingBytes >= kHighWaterBytes;
}

bool M3uChunkChannel::readingStopped() const
{
    std::unique_lock lock(m_mutex);
    return m_stopped;
}

std::optional<QByteArray> M3uChunkChannel::pop()
{
    std::unique_lock lock(m_mutex);
    while (m_chunks.isEmpty() && !m_closed)
        m_arrived.wait(lock);
    // Closing does not cut the queue short: chunks still queued are handed out before the empty
    // result.
    if (m_chunks.isEmpty())
        return std::nullopt;
    // Only the pop that crosses the mark wakes the waiter: 9 MiB less a 2 MiB chunk leaves 7,
    // below 8.
    const bool wasFull = m_pendingBytes >= kHighWaterBytes;
    QByteArray chunk = m_chunks.dequeue();
    m_pendingBytes -= chunk.size();
    const bool drained = wasFull && m_pendingBytes < kHighWaterBytes;
    lock.unlock();
    if (drained)
        wakeDrainWaiter();
    return chunk;
}

M3uBodyEnd M3uChunkChannel::end() const
{
    std::unique_lock lock(m_mutex);
    return m_end;
}

void M3uChunkChannel::stopReading()
{
    {
        std::unique_lock lock(m_mutex);
        m_stopped = true;
        m_chunks.clear();
        m_pendingBytes = 0;
    }
    wakeDrainWaiter();
}

bool M3uChunkChannel::drainedEnough() const
{
    std::unique_lock lock(m_mutex);
    return m_pendingBytes < kHighWaterBytes || m_stopped;
}

void M3uChunkChannel::wakeDrainWaiter()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The handle is cleared before resuming, since the coroutine may register again while
            // it runs.
            if (m_drainWaiter && drainedEnough())
                std::exchange(m_drainWaiter, {}).resume();
        },
        Qt::QueuedConnection);
}
