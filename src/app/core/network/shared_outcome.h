#pragma once

// A result that several coroutines await while one of them computes it: the single-flight token
// refresh and the capability probe share their outcome this way.
#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

template <typename T> class SharedOutcome {
public:
    SharedOutcome()
        : m_state(std::make_shared<State>())
    {
    }

    bool isSet() const { return m_state->value.has_value(); }
    // Whether both are copies of one outcome.
    bool sameAs(const SharedOutcome &other) const { return m_state == other.m_state; }

    // Resumes every waiter, in the order they began to wait.
    void set(T value)
    {
        m_state->value = std::move(value);
        const std::vector<std::coroutine_handle<>> waiters = std::exchange(m_state->waiters, {});
        for (const std::coroutine_handle<> waiter : waiters)
            waiter.resume();
    }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const { return state->value.has_value(); }
            void await_suspend(std::coroutine_handle<> handle) { state->waiters.push_back(handle); }
            T await_resume() const { return *state->value; }
        };
        return Awaiter{m_state};
    }

private:
    struct State {
        std::optional<T> value;
        std::vector<std::coroutine_handle<>> waiters;
    };
    std::shared_ptr<State> m_state;
};
