#pragma once

// Awaits the next emission of one signal of a state holder, or the holder's end (an invalidation
// replaces it), whichever comes first; the awaiting coroutine resumes from the event loop.
#include <QObject>
#include <QTimer>

#include <coroutine>
#include <memory>

template <typename Sender, typename Signal> auto nextEmission(Sender *sender, Signal signal)
{
    struct Awaiter {
        Sender *sender;
        Signal signal;

        bool await_ready() const noexcept { return sender == nullptr; }
        void await_suspend(std::coroutine_handle<> waiter)
        {
            struct State {
                std::coroutine_handle<> waiter;
                QMetaObject::Connection emitted;
                QMetaObject::Connection destroyed;
                bool fired = false;
            };
            const auto state = std::make_shared<State>();
            state->waiter = waiter;
            auto fire = [state] {
                if (std::exchange(state->fired, true))
                    return;
                QObject::disconnect(state->emitted);
                QObject::disconnect(state->destroyed);
                QTimer::singleShot(0, [waiter = state->waiter] { waiter.resume(); });
            };
            state->emitted = QObject::connect(sender, signal, fire);
            state->destroyed = QObject::connect(sender, &QObject::destroyed, fire);
        }
        void await_resume() const noexcept {}
    };
    return Awaiter{sender, signal};
}
