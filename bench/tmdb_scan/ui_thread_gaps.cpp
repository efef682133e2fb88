/*
 * Splits the interval between two ticks into time queued for a processor and the rest, and keeps
 * the figures of the longest interval of either kind. `start` takes a first reading of the
 * counters; `tick` takes a new one, subtracts the previous and carries the new one forward. Both
 * belong on the constructing thread: the schedstat file stays bound to it, while the thread's
 * faults are read for the caller.
 */
#include "ui_thread_gaps.h"

#include "core/utils/processor_time.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// A 60 Hz frame: a shorter pause would not drop one.
constexpr std::chrono::microseconds kFrame{16'667};

long majorFaults(int who)
{
    rusage usage{};
    return getrusage(who, &usage) == 0 ? usage.ru_majflt : 0;
}

} // namespace

UiThreadGaps::UiThreadGaps()
    // Opened from the thread measured: "thread-self" names that thread for as long as the file is open.
    : m_schedstat(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
    , m_sampler(kFrame)
{
}

UiThreadGaps::~UiThreadGaps()
{
    if (m_schedstat >= 0)
        ::close(m_schedstat);
}

// The second field: nanoseconds spent runnable but waiting for a processor.
std::optional<qint64> UiThreadGaps::runDelayNs() const
{
    if (m_schedstat < 0)
        return std::nullopt;
    char text[128] = {};
    const ssize_t read = ::pread(m_schedstat, text, sizeof text - 1, 0);
    if (read <= 0)
        return std::nullopt;
    long long onCpu = 0;
    long long waiting = 0;
    if (std::sscanf(text, "%lld %lld", &onCpu, &waiting) != 2)
        return std::nullopt;
    return waiting;
}

UiThreadGaps::ThreadCounters UiThreadGaps::read(const ThreadCounters &fallback) const
{
    // An unreadable delay repeats the previous value, so its difference in `tick` is zero.
    return {runDelayNs().value_or(fallback.runDelayNs), ProcessorTime::threadMs(), majorFaults(RUSAGE_THREAD), majorFaults(RUSAGE_SELF)};
}

void UiThreadGaps::start()
{
    m_last = read({});
    m_sinceTick.start();
    m_sampler.tick();
}

void UiThreadGaps::tick()
{
    const qint64 wallNs = m_sinceTick.nsecsElapsed();
    m_sinceTick.start();
    const ThreadCounters now = read(m_last);
    // The clock and the counter are read at slightly different moments; the clamp keeps the held
    // time between zero and the wall time.
    const qint64 waitedNs = std::clamp(now.runDelayNs - m_last.runDelayNs, qint64(0), wallNs);
    if (wallNs > m_maxWallNs) {
        m_maxWallNs = wallNs;
        m_runWaitOfMaxWallNs = waitedNs;
    }
    const qint64 heldNs = wallNs - waitedNs;
    // The two maxima may come from different intervals: 30 ms with 25 ms queued is held for 5 ms,
    // and loses here to 12 ms with no queueing.
    if (heldNs > m_maxHeldNs) {
        m_maxHeldNs = heldNs;
        m_onCpuOfMaxHeldMs = now.onCpuMs - m_last.onCpuMs;
        m_majorFaultsOfMaxHeld = now.majorFaults - m_last.majorFaults;
        m_processMajorFaultsOfMaxHeld = now.processMajorFaults - m_last.processMajorFaults;
        // Must precede `m_sampler.tick()`, which opens the next pause and makes this sample stale.
        m_stackOfMaxHeld = m_sampler.sampleOfPause();
    }
    m_last = now;
    m_sampler.tick();
}
