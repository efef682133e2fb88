#pragma once

// The time source of every service. Timers of seconds, minutes and days wait on it, so tests drive them
// with a fake clock instead of sleeping.
#include <QDateTime>

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>
#include <memory>

// A one-shot alarm of a clock. Watchers (time-outs, deadlines, expiries) hold one, so that they end with
// what they watch instead of sleeping on after it.
class ClockTimer {
public:
    virtual ~ClockTimer() = default;
};

class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
    // Completes once `duration` has passed on this clock.
    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;
    // Calls `onTimeout` on the calling thread's event loop once `duration` has passed, unless the timer
    // is destroyed first (also from inside `onTimeout`).
    [[nodiscard]] virtual std::unique_ptr<ClockTimer> startTimer(std::chrono::milliseconds duration,
                                                                 std::function<void()> onTimeout) = 0;

    static Clock &system();
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    std::unique_ptr<ClockTimer> startTimer(std::chrono::milliseconds duration, std::function<void()> onTimeout) override;
};
