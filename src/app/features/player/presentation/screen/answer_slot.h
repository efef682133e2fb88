#pragma once

// A question a coroutine asks a view (a dialog, a panel) and waits on: the view answers once, or the
// slot is abandoned (the view went away) and the wait ends without an answer. The waiter resumes from
// the event loop, never inside the view's own call.
#include <QCoreApplication>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <optional>

template<typename T>
class AnswerSlot {
public:
    AnswerSlot() : m_state(std::make_shared<State>()) {}

    void resolve(std::optional<T> value)
    {
        if (m_state->done)
            return;
        m_state->done = true;
        m_state->value = std::move(value);
        if (const std::coroutine_handle<> waiter = std::exchange(m_state->waiter, {}))
            QTimer::singleShot(0, QCoreApplication::instance(), [waiter] { waiter.resume(); });
    }
    bool isDone() const { return m_state->done; }

    auto operator co_await() const
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const { return state->done; }
            void await_suspend(std::coroutine_handle<> handle) { state->waiter = handle; }
            std::optional<T> await_resume() const { return state->value; }
        };
        return Awaiter{m_state};
    }

private:
    struct State {
        bool done = false;
        std::optional<T> value;
        std::coroutine_handle<> waiter;
    };
    std::shared_ptr<State> m_state;
};
