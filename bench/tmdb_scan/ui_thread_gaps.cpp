#include "ui_thread_gaps.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

UiThreadGaps::UiThreadGaps()
    // Opened from the thread measured: "thread-self" names that thread for as long as the file is open.
    : m_schedstat(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC))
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

void UiThreadGaps::start()
{
    m_lastRunDelayNs = runDelayNs().value_or(0);
    m_sinceTick.start();
}

void UiThreadGaps::tick()
{
    const qint64 wallNs = m_sinceTick.nsecsElapsed();
    m_sinceTick.start();
    const qint64 runDelay = runDelayNs().value_or(m_lastRunDelayNs);
    const qint64 waitedNs = std::clamp(runDelay - m_lastRunDelayNs, qint64(0), wallNs);
    m_lastRunDelayNs = runDelay;
    if (wallNs > m_maxWallNs) {
        m_maxWallNs = wallNs;
        m_runWaitOfMaxWallNs = waitedNs;
    }
    m_maxHeldNs = std::max(m_maxHeldNs, wallNs - waitedNs);
}
