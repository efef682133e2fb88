/*
 * Measures what each frame of a window costs and how far apart frames are, from two signals of the
 * window: the start of synchronisation and the swap. Each swap closes one sample, made of the
 * processor time of the GUI thread since the previous swap plus the time from synchronisation to
 * swap. The signal handlers may run on the render thread while the test reads the results, so both
 * go through one mutex.
 */
#include "gui/frame_time_recorder.h"

#include <QThread>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include <pthread.h>

namespace gui {
namespace {

using Clock = std::chrono::steady_clock;

// Processor time that the clock's thread has used, in milliseconds; it stands still while that
// thread sleeps or waits.
double cpuMs(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double msBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

} // namespace

// Held by shared pointer and captured by the handlers, so a handler still running on the render
// thread keeps it alive after the recorder is gone.
struct FrameTimeRecorder::Samples {
    QThread *guiThread = nullptr;
    clockid_t guiClock{};

    std::mutex mutex;
    bool recording = false;
    bool hasLastSwap = false;
    Clock::time_point lastSwap;
    double guiCpuAtLastSwap = 0;
    // The synchronisation of the frame on its way: the last one since the last swap, as one that changed
    // nothing renders no frame.
    bool syncing = false;
    Clock::time_point syncStart;
    double guiCpuAtSyncStart = 0;
    std::vector<double> costsMs;
    std::vector<double> intervalsMs;

    void synchronising()
    {
        // Both clocks are read before the lock is taken, so that waiting for the mutex does not
        // count as part of the frame.
        const double guiCpu = cpuMs(guiClock);
        const auto now = Clock::now();
        std::lock_guard lock(mutex);
        if (!recording)
            return;
        syncing = true;
        syncStart = now;
        guiCpuAtSyncStart = guiCpu;
    }

    void swapped()
    {
        const double guiCpu = cpuMs(guiClock);
        const auto now = Clock::now();
        std::lock_guard lock(mutex);
        if (!recording)
            return;
        // The first swap after start() only sets the baseline: 10 swaps give 9 samples.
        if (hasLastSwap) {
            // With 6 ms of GUI processor time since the last swap and 8 ms from synchronisation to
            // swap, a separate render thread gives 14 ms. On the GUI thread, if 5 of those 6 ms
            // fell within the span, 3 ms remain of it and the cost is 9 ms.
            double renderMs = syncing ? msBetween(syncStart, now) : 0;
            // Rendered on the GUI thread, the span is already in that thread's processor time.
            if (syncing && QThread::currentThread() == guiThread)
                renderMs -= guiCpu - guiCpuAtSyncStart;
            // The clocks are read one after the other, so the remainder can come out slightly
            // below zero.
            costsMs.push_back(guiCpu - guiCpuAtLastSwap + std::max(0.0, renderMs));
            intervalsMs.push_back(msBetween(lastSwap, now));
        }
        hasLastSwap = true;
        lastSwap = now;
        guiCpuAtLastSwap = guiCpu;
        syncing = false;
    }
};

FrameTimeRecorder::FrameTimeRecorder(QQuickWindow *window) : m_window(window), m_samples(std::make_shared<Samples>())
{
    m_samples->guiThread = window->thread();
    // Takes the clock of the calling thread, so the recorder must be built on the GUI thread.
    pthread_getcpuclockid(pthread_self(), &m_samples->guiClock);
}

FrameTimeRecorder::~FrameTimeRecorder()
{
    stop();
}

void FrameTimeRecorder::start()
{
    // Ends a recording under way first, so that its handlers cannot add to the cleared samples.
    stop();
    {
        std::lock_guard lock(m_samples->mutex);
        m_samples->costsMs.clear();
        m_samples->intervalsMs.clear();
        m_samples->hasLastSwap = false;
        m_samples->syncing = false;
        m_samples->recording = true;
    }
    // The handlers run on the render thread, at the moment of the frame.
    m_receiver = std::make_unique<QObject>();
    const std::shared_ptr<Samples> samples = m_samples;
    QObject::connect(m_window, &QQuickWindow::beforeSynchronizing, m_receiver.get(), [samples] { samples->synchronising(); },
                     Qt::DirectConnection);
    QObject::connect(m_window, &QQuickWindow::frameSwapped, m_receiver.get(), [samples] { samples->swapped(); },
                     Qt::DirectConnection);
}

void FrameTimeRecorder::stop()
{
    {
        std::lock_guard lock(m_samples->mutex);
        // Cleared under the mutex before the connections go: a handler already under way then
        // finds it false and adds nothing.
        m_samples->recording = false;
    }
    m_receiver.reset();
}

int FrameTimeRecorder::frames() const
{
    std::lock_guard lock(m_samples->mutex);
    return static_cast<int>(m_samples->costsMs.size());
}

std::vector<double> FrameTimeRecorder::costsMs() const
{
    std::lock_guard lock(m_samples->mutex);
    return m_samples->costsMs;
}

std::vector<double> FrameTimeRecorder::intervalsMs() const
{
    std::lock_guard lock(m_samples->mutex);
    return m_samples->intervalsMs;
}

// Nearest-rank percentile: the 95th of 10 values has rank ceil(9.5) = 10, the largest, and the
// 50th of 4 is the second smallest. The clamp makes percentile 0 the smallest value; no values
// give 0. Takes a copy because it sorts.
double FrameTimeRecorder::percentileOf(std::vector<double> valuesMs, double percentile)
{
    if (valuesMs.empty())
        return 0;
    std::sort(valuesMs.begin(), valuesMs.end());
    const auto rank = static_cast<size_t>(std::ceil(percentile / 100.0 * static_cast<double>(valuesMs.size())));
    return valuesMs[std::clamp<size_t>(rank, 1, valuesMs.size()) - 1];
}

} // namespace gui
