#pragma once

// Paces the refreshes of a tab list while its categories load in the background: the first request
// refreshes at once, later ones at most once per gap, and a request that falls inside a gap refreshes at
// its end, so the last category to arrive is always shown.
#include "core/utils/clock.h"

#include <QDateTime>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class ProgressiveRefreshThrottle {
public:
    static constexpr std::chrono::milliseconds kGap{1800};

    // `refresh` returns false while the list is busy loading; it is then asked again a gap later.
    ProgressiveRefreshThrottle(Clock &clock, std::function<bool()> refresh);

    void request();

private:
    void run();

    Clock &m_clock;
    std::function<bool()> m_refresh;
    std::optional<QDateTime> m_lastRunAt;
    std::unique_ptr<ClockTimer> m_pending;
};
