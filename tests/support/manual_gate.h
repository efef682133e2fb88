#pragma once

// A step that coroutines wait on until the test opens it, to hold operations mid-way; `close` holds
// the next ones again.
#include <coroutine>
#include <utility>
#include <vector>

class ManualGate {
public:
    explicit ManualGate(bool open = false)
        : m_open(open)
    {
    }

    void open()
    {
        m_open = true;
        for (const std::coroutine_handle<> waiter : std::exchange(m_waiters, {}))
            waiter.resume();
    }
    void close() { m_open = false; }
    bool isOpen() const { return m_open; }
    std::size_t waiting() const { return m_waiters.size(); }

    auto operator co_await()
    {
        struct Awaiter {
            ManualGate &gate;
            bool await_ready() const { return gate.m_open; }
            void await_suspend(std::coroutine_handle<> handle) { gate.m_waiters.push_back(handle); }
            void await_resume() const {}
        };
        return Awaiter{*this};
    }

private:
    bool m_open = false;
    std::vector<std::coroutine_handle<>> m_waiters;
};
