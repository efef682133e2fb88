#pragma once

// A clock that only moves when the test says so; sleepers wake in order as time is advanced.
#include "core/utils/clock.h"

#include <coroutine>
#include <map>

class FakeClock final : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2026, 1, 15), QTime(12, 0)));

    QDateTime now() const override { return m_now; }
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;

    void setNow(const QDateTime &now) { m_now = now; }
    // Moves time forward, waking every sleeper whose time has come, earliest first.
    void advance(std::chrono::milliseconds duration);
    std::size_t sleeperCount() const { return m_sleepers.size(); }

private:
    struct SleepAwaiter {
        FakeClock &clock;
        QDateTime due;
        bool await_ready() const { return due <= clock.m_now; }
        void await_suspend(std::coroutine_handle<> handle) { clock.m_sleepers.emplace(due, handle); }
        void await_resume() const {}
    };

    QDateTime m_now;
    std::multimap<QDateTime, std::coroutine_handle<>> m_sleepers;
};
