#pragma once

// Carries the chunks of one body from the event loop, where the network delivers them, to the parse
// worker. The event loop never blocks: it waits for `drained` when the worker falls behind, so at most a
// few megabytes of the body are held at any time.
#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QQueue>
#include <QWaitCondition>

#include <optional>

class M3uChunkChannel final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kHighWaterBytes = 8 * 1024 * 1024;

    // Event loop side.
    void push(QByteArray chunk);
    void close();
    bool isFull() const;
    bool readingStopped() const;

    // Worker side: blocks until a chunk arrives; none once the body has ended.
    std::optional<QByteArray> pop();
    // The worker needs no more of the body.
    void stopReading();

Q_SIGNALS:
    void drained();

private:
    mutable QMutex m_mutex;
    QWaitCondition m_arrived;
    QQueue<QByteArray> m_chunks;
    qint64 m_pendingBytes = 0;
    bool m_closed = false;
    bool m_stopped = false;
};
