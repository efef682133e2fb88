#include "fake_clock.h"

FakeClock::FakeClock(QDateTime start) : m_now(std::move(start)) {}

QCoro::Task<> FakeClock::sleep(std::chrono::milliseconds duration)
{
    co_await SleepAwaiter{*this, m_now.addMSecs(duration.count())};
}

void FakeClock::advance(std::chrono::milliseconds duration)
{
    const QDateTime target = m_now.addMSecs(duration.count());
    while (!m_sleepers.empty() && m_sleepers.begin()->first <= target) {
        auto first = m_sleepers.begin();
        m_now = first->first;
        const std::coroutine_handle<> handle = first->second;
        m_sleepers.erase(first);
        handle.resume();
    }
    m_now = target;
}
