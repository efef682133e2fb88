#pragma once

// The longest pauses of the thread that calls `tick` between two of its calls: the wall-clock pause,
// the part of it the thread spent waiting for a processor (on Linux, from the scheduler's own count),
// and what is left of it, the time the thread was held by its own work or by something it waited on.
// Where the scheduler's count cannot be read, the held time is the wall-clock pause. The longest held
// pause is split further into the thread's processor time and its page faults that had to read a disk,
// and the thread's stack is sampled once during every pause longer than a frame, so that the longest
// one tells what held the thread: work of its own, a wait of its own, or the machine.
#include "ui_thread_stack_sampler.h"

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
    // Inside the longest held pause: the thread's own processor time, its major page faults and those
    // of every thread of the process (one that holds a lock the thread waits for may be the one reading).
    double onCpuOfMaxHeldMs() const { return m_onCpuOfMaxHeldMs; }
    long majorFaultsOfMaxHeld() const { return m_majorFaultsOfMaxHeld; }
    long processMajorFaultsOfMaxHeld() const { return m_processMajorFaultsOfMaxHeld; }
    // The stack sampled during the longest held pause, one frame a line; empty when that pause was
    // shorter than a frame.
    QStringList stackOfMaxHeld() const { return UiThreadStackSampler::describe(m_stackOfMaxHeld); }

private:
    struct ThreadCounters {
        qint64 runDelayNs = 0;
        double onCpuMs = 0;
        long majorFaults = 0;
        long processMajorFaults = 0;
    };
    std::optional<qint64> runDelayNs() const;
    ThreadCounters read(const ThreadCounters &fallback) const;

    int m_schedstat = -1;
    QElapsedTimer m_sinceTick;
    ThreadCounters m_last;
    UiThreadStackSampler m_sampler;
    qint64 m_maxWallNs = 0;
    qint64 m_maxHeldNs = 0;
    qint64 m_runWaitOfMaxWallNs = 0;
    double m_onCpuOfMaxHeldMs = 0;
    long m_majorFaultsOfMaxHeld = 0;
    long m_processMajorFaultsOfMaxHeld = 0;
    UiThreadStackSampler::Frames m_stackOfMaxHeld;
};
