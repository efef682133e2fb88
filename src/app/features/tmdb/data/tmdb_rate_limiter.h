#pragma once

// Lets at most `maxRequests` TMDB requests start in any second, however many callers ask at once. Each
// waiting caller sleeps on its own timer; whichever wakes first to a free slot goes first.
#include "core/utils/clock.h"

#include <deque>

class TmdbRateLimiter {
public:
    static constexpr std::chrono::milliseconds kWindow{1000};

    TmdbRateLimiter(Clock &clock, int maxRequests);

    // Completes once the request may be sent; the grant counts from that moment.
    QCoro::Task<> waitForSlot();

private:
    Clock &m_clock;
    int m_maxRequests;
    std::deque<qint64> m_grantedAtMs;
};
