#pragma once

// The longest pauses of the thread that calls `tick` between two of its calls: the wall-clock pause,
// the part of it the thread spent waiting for a processor (on Linux, from the scheduler's own count),
// and what is left of it, the time the thread was held by its own work or by something it waited on.
// Where the scheduler's count cannot be read, the held time is the wall-clock pause.
#include <QElapsedTimer>

#include <optional>

class UiThreadGaps {
public:
    UiThreadGaps();
    ~UiThreadGaps();
    UiThreadGaps(const UiThreadGaps &) = delete;
    UiThreadGaps &operator=(const UiThreadGaps &) = delete;

    void start();
    void tick();

    qint64 maxWallMs() const { return m_maxWallNs / 1000000; }
    qint64 maxHeldMs() const { return m_maxHeldNs / 1000000; }
    // The wait for a processor inside the longest wall-clock pause.
    qint64 runWaitOfMaxWallMs() const { return m_runWaitOfMaxWallNs / 1000000; }

private:
    std::optional<qint64> runDelayNs() const;

    int m_schedstat = -1;
    QElapsedTimer m_sinceTick;
    qint64 m_lastRunDelayNs = 0;
    qint64 m_maxWallNs = 0;
    qint64 m_maxHeldNs = 0;
    qint64 m_runWaitOfMaxWallNs = 0;
};
