#pragma once

// Lets a worker thread resume coroutines waiting on the event loop's thread. `notify` may be called from
// any thread; the waiters resume on the event loop, never inside the caller. A waiter also resumes after
// `poll` when nothing notified, so a condition that changes without a notice is still seen. One poll
// timer serves every wait that it reaches in time: a worker that notifies often makes many short waits,
// and a timer of its own for each of them filled the event loop's timer list, whose every insertion and
// removal walks it.
#include <QCoro/QCoroTask>

#include <chrono>
#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

class MainThreadWakeup : public std::enable_shared_from_this<MainThreadWakeup> {
public:
    static std::shared_ptr<MainThreadWakeup> create() { return std::shared_ptr<MainThreadWakeup>(new MainThreadWakeup); }

    // Thread-safe.
    void notify();

    // Suspends until the next notice or until `poll` has passed. Event loop thread only.
    auto wait(std::chrono::milliseconds poll)
    {
        struct Awaiter {
            MainThreadWakeup &wakeup;
            std::chrono::milliseconds poll;
            bool await_ready() const { return false; }
            void await_suspend(std::coroutine_handle<> handle)
            {
                wakeup.m_waiters.push_back(handle);
                wakeup.armPoll(poll);
            }
            void await_resume() const {}
        };
        return Awaiter{*this, poll};
    }

private:
    MainThreadWakeup() = default;
    void armPoll(std::chrono::milliseconds poll);
    void resumeWaiters();

    std::vector<std::coroutine_handle<>> m_waiters;
    // When the poll timer that is pending fires, if one is.
    std::optional<std::chrono::steady_clock::time_point> m_pollDue;
};
