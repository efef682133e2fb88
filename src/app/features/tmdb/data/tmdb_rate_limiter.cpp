/*
 * Queues the grant times of the last second, oldest first, and grants while they number fewer than
 * the limit.
 */
#include "features/tmdb/data/tmdb_rate_limiter.h"

TmdbRateLimiter::TmdbRateLimiter(Clock &clock, int maxRequests)
    : m_clock(clock)
    , m_maxRequests(maxRequests)
{
}

QCoro::Task<> TmdbRateLimiter::waitForSlot()
{
    for (;;) {
        const qint64 now = m_clock.nowMs();
        while (!m_grantedAtMs.empty() && now - m_grantedAtMs.front() >= kWindow.count())
            m_grantedAtMs.pop_front();
        if (int(m_grantedAtMs.size()) < m_maxRequests) {
            m_grantedAtMs.push_back(now);
            co_return;
        }
        // Oldest grant 300 ms ago: sleep 700 ms, then check again, as another waiter may have
        // taken the slot.
        const qint64 wait = std::max<qint64>(1, kWindow.count() - (now - m_grantedAtMs.front()));
        co_await m_clock.sleep(std::chrono::milliseconds(wait));
    }
}
