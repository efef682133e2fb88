/*
 * Keeps simulated time with one ordered map of waiters that sleeping coroutines and callback
 * timers share. Both register through wait(), and advance() takes them from the front, setting the
 * current time to each one's due time before running it on the caller's thread. setNow() moves the
 * time without waking anything.
 */
#include "fake_clock.h"

#include <algorithm>

class FakeClock::Timer final : public ClockTimer {
public:
    Timer(std::weak_ptr<Waiting> waiting, Key key) : m_waiting(std::move(waiting)), m_key(std::move(key)) {}
    ~Timer() override
    {
        // Once the timer has fired, its key is gone and this erases nothing; the arrival number
        // keeps it from matching another waiter.
        if (const auto waiting = m_waiting.lock())
            waiting->erase(m_key);
    }

private:
    std::weak_ptr<Waiting> m_waiting;
    Key m_key;
};

FakeClock::FakeClock(QDateTime start) : m_now(std::move(start)) {}

QCoro::Task<> FakeClock::sleep(std::chrono::milliseconds duration)
{
    co_await SleepAwaiter{*this, m_now.addMSecs(duration.count())};
}

std::unique_ptr<ClockTimer> FakeClock::startTimer(std::chrono::milliseconds duration, std::function<void()> onTimeout)
{
    return std::make_unique<Timer>(m_waiting, wait(m_now.addMSecs(duration.count()), {std::move(onTimeout), false}));
}

std::size_t FakeClock::sleeperCount() const
{
    return std::size_t(std::count_if(m_waiting->cbegin(), m_waiting->cend(),
                                      [](const auto &entry) { return entry.second.isSleeper; }));
}

std::size_t FakeClock::timerCount() const
{
    return m_waiting->size() - sleeperCount();
}

FakeClock::Key FakeClock::wait(const QDateTime &due, Waiter waiter)
{
    const Key key{due, m_arrivals++};
    m_waiting->emplace(key, std::move(waiter));
    return key;
}

void FakeClock::advance(std::chrono::milliseconds duration)
{
    const QDateTime target = m_now.addMSecs(duration.count());
    while (!m_waiting->empty() && m_waiting->begin()->first.first <= target) {
        auto first = m_waiting->begin();
        m_now = first->first.first;
        // Taken out before it runs, as the wake may sleep again, start timers or destroy this one.
        // A coroutine looping over 4 s sleeps wakes at 4 s and 8 s within advance(10s).
        const std::function<void()> wake = std::move(first->second.wake);
        m_waiting->erase(first);
        wake();
    }
    m_now = target;
}
