#pragma once

// What every exchange of our clients watches while one transfer runs: the phase it is in (connecting,
// sending, receiving), when it last made progress, and the one coroutine that waits for its next change.
#include "core/errors/http_client_error.h"
#include "core/network/http_request.h"
#include "core/utils/clock.h"

#include <QObject>

#include <coroutine>
#include <functional>
#include <memory>

class TransferWatch {
public:
    enum class Phase { connecting, sending, receiving };

    struct ChangeAwaiter {
        TransferWatch &watch;
        bool await_ready() const { return false; }
        void await_suspend(std::coroutine_handle<> handle) { watch.m_waiter = handle; }
        void await_resume() const {}
    };

    // `context` is the exchange: waiters are resumed on its event loop. `timedOut` stops the transfer with
    // the kind of time-out its idle phase met; `finished` tells when there is nothing left to watch.
    TransferWatch(QObject *context, const HttpRequest &request, Clock &clock, std::function<bool()> finished,
                  std::function<void(HttpClientErrorType)> timedOut);

    // Starts the time-outs; the connecting phase counts from now.
    void start();
    // The transfer made progress in `phase`.
    void markActivity(Phase phase);
    Phase phase() const { return m_phase; }
    HttpClientErrorType timeoutKind() const;

    // Completes at the next `wake`.
    ChangeAwaiter change() { return ChangeAwaiter{*this}; }
    // Resumes the waiting coroutine from the event loop, never from inside a signal of the transfer.
    void wake();

private:
    std::optional<std::chrono::milliseconds> limitOf(Phase phase) const;
    // Fails the transfer once its current phase has been idle past its limit, else checks again when it
    // could be.
    void checkTimeouts();

    QObject *m_context;
    std::optional<std::chrono::milliseconds> m_connectTimeout;
    std::optional<std::chrono::milliseconds> m_sendTimeout;
    std::optional<std::chrono::milliseconds> m_receiveTimeout;
    Clock &m_clock;
    std::function<bool()> m_finished;
    std::function<void(HttpClientErrorType)> m_timedOut;
    Phase m_phase = Phase::connecting;
    qint64 m_lastActivityMs = 0;
    // The shortest configured limit: the checking step while the current phase has none of its own.
    std::chrono::milliseconds m_timeoutStep = std::chrono::milliseconds::max();
    std::unique_ptr<ClockTimer> m_timeoutCheck;
    std::coroutine_handle<> m_waiter;
    bool m_wakePending = false;
};
