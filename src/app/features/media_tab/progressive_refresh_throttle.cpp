/*
 * Runs a refresh at once or through a single pending timer: with the last run 500 ms ago, a
 * request waits 1300 ms and absorbs those that follow meanwhile.
 */
#include "features/media_tab/progressive_refresh_throttle.h"

ProgressiveRefreshThrottle::ProgressiveRefreshThrottle(Clock &clock, std::function<bool()> refresh)
    : m_clock(clock)
    , m_refresh(std::move(refresh))
{
}

void ProgressiveRefreshThrottle::request()
{
    if (m_pending)
        return;
    const QDateTime now = m_clock.now();
    const qint64 sinceLast = m_lastRunAt ? m_lastRunAt->msecsTo(now) : kGap.count();
    if (sinceLast >= kGap.count()) {
        run();
        return;
    }
    m_pending = m_clock.startTimer(std::chrono::milliseconds(kGap.count() - sinceLast), [this] {
        // Let go first, since request() does nothing while a timer is held.
        m_pending.reset();
        run();
    });
}

void ProgressiveRefreshThrottle::run()
{
    // Stamped before the refresh, so that a retry after false falls inside the gap and goes to the
    // timer.
    m_lastRunAt = m_clock.now();
    if (!m_refresh())
        request();
}
