#pragma once

// A clock that only moves when the test says so; sleepers and timers wake in order as time is advanced.
#include "core/utils/clock.h"

#include <coroutine>
#include <map>

class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0)));

    QDateTime now() const override { return m_now; }
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
    std::unique_ptr<ClockTimer> startTimer(std::chrono::milliseconds duration, std::function<void()> onTimeout) override;

    void setNow(const QDateTime &now) { m_now = now; }
    // Moves time forward, waking every sleeper and timer whose time has come, earliest first.
    void advance(std::chrono::milliseconds duration);
    // Coroutines asleep on the clock (timers not counted).
    std::size_t sleeperCount() const;
    // Timers running on the clock.
    std::size_t timerCount() const;

private:
    // Ordered by due time, then by arrival.
    using Key = std::pair<QDateTime, quint64>;
    struct Waiter {
        std::function<void()> wake;
        bool isSleeper = false;
    };
    using Waiting = std::map<Key, Waiter>;
    class Timer;

    struct SleepAwaiter {
        FakeClock &clock;
        QDateTime due;
        bool await_ready() const { return due <= clock.m_now; }
        void await_suspend(std::coroutine_handle<> handle) { clock.wait(due, {[handle] { handle.resume(); }, true}); }
        void await_resume() const {}
    };

    Key wait(const QDateTime &due, Waiter waiter);

    QDateTime m_now;
    quint64 m_arrivals = 0;
    // Shared with the timers, which withdraw themselves when destroyed, even after the clock.
    std::shared_ptr<Waiting> m_waiting = std::make_shared<Waiting>();
};
