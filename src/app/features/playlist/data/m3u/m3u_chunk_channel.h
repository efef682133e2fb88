#pragma once

// Carries the chunks of one body from the event loop, where the network delivers them, to the parse
// worker. The event loop never blocks: it awaits `untilDrained` when the worker falls behind, so at most a
// few megabytes of the body are held at any time.
#include "features/playlist/data/m3u/m3u_body_parser.h"

#include <QByteArray>
#include <QObject>
#include <QQueue>

#include <condition_variable>
#include <coroutine>
#include <mutex>
#include <optional>

class M3uChunkChannel final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kHighWaterBytes = 8 * 1024 * 1024;

    // Resumes its coroutine on the event loop once the worker has taken the queue below the high-water
    // mark or has stopped reading. The worker's wake-ups are posted to the event loop, where only a
    // coroutine that still waits is resumed: a late or repeated wake-up never reaches one that went on.
    // A coroutine destroyed while it waits takes its registration along. Copies (which some compilers
    // make of an awaiter) leave the registration alone unless they made it.
    class DrainAwaiter {
    public:
        explicit DrainAwaiter(M3uChunkChannel &channel) : m_channel(&channel) {}
        DrainAwaiter(const DrainAwaiter &) = default;
        DrainAwaiter &operator=(const DrainAwaiter &) = default;
        ~DrainAwaiter()
        {
            if (m_registered && m_channel->m_drainWaiter == m_registered)
                m_channel->m_drainWaiter = {};
        }

        bool await_ready() const { return m_channel->drainedEnough(); }
        void await_suspend(std::coroutine_handle<> waiter) { m_channel->m_drainWaiter = m_registered = waiter; }
        void await_resume() const {}

    private:
        M3uChunkChannel *m_channel;
        std::coroutine_handle<> m_registered;
    };

    // Event loop side.
    void push(QByteArray chunk);
    // `end` tells how the body ended; a transfer that failed ends unannounced.
    void close(M3uBodyEnd end);
    bool isFull() const;
    bool readingStopped() const;
    DrainAwaiter untilDrained() { return DrainAwaiter(*this); }

    // Worker side: blocks until a chunk arrives; none once the body has ended.
    std::optional<QByteArray> pop();
    // Once `pop` gave none.
    M3uBodyEnd end() const;
    // The worker needs no more of the body.
    void stopReading();

private:
    bool drainedEnough() const;
    void wakeDrainWaiter();

    // The standard lock and condition, not Qt's: QWaitCondition lets go of a QMutex inside QtCore, where
    // ThreadSanitizer cannot see it, and every test of a download then reads as a race.
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    QQueue<QByteArray> m_chunks;
    qint64 m_pendingBytes = 0;
    bool m_closed = false;
    M3uBodyEnd m_end = M3uBodyEnd::unannounced;
    bool m_stopped = false;
    // Touched on the event loop only.
    std::coroutine_handle<> m_drainWaiter;
};
