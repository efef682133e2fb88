/*
 * Times out an idle transfer with one self-renewing check and resumes the coroutine waiting for
 * its next change. `start` arms the first check unless the transfer has already finished or is
 * timed out at once; `markActivity` records progress and rechecks only when the phase changes.
 * Each check either reports a time-out, which ends the checking, or sets the next one.
 */
#include "core/network/transfer_watch.h"

TransferWatch::TransferWatch(QObject *context, const HttpRequest &request, Clock &clock,
                             std::function<bool()> finished, std::function<void(HttpClientErrorType)> timedOut)
    : m_context(context)
    , m_connectTimeout(request.connectTimeout)
    , m_sendTimeout(request.sendTimeout)
    , m_receiveTimeout(request.receiveTimeout)
    , m_clock(clock)
    , m_finished(std::move(finished))
    , m_timedOut(std::move(timedOut))
    , m_lastActivityMs(clock.nowMs())
{
}

void TransferWatch::start()
{
    m_lastActivityMs = m_clock.nowMs();
    for (Phase phase : {Phase::connecting, Phase::sending, Phase::receiving})
        if (const auto limit = limitOf(phase))
            m_timeoutStep = std::min(m_timeoutStep, *limit);
    // With no limit configured the step stays at its maximum and no check is ever set.
    if (m_timeoutStep != std::chrono::milliseconds::max())
        checkTimeouts();
}

void TransferWatch::markActivity(Phase phase)
{
    const bool phaseChanged = phase != m_phase;
    m_phase = phase;
    m_lastActivityMs = m_clock.nowMs();
    // The next check was set for the limit of the phase before; this phase's own limit counts from now.
    if (phaseChanged && m_timeoutCheck)
        checkTimeouts();
}

void TransferWatch::wake()
{
    // Wakes queued together resume once, and one that finds no waiter is dropped, so test the
    // condition before awaiting `change`.
    if (!m_waiter || m_wakePending)
        return;
    m_wakePending = true;
    QMetaObject::invokeMethod(
        m_context,
        [this] {
            m_wakePending = false;
            // Cleared before resuming, since the coroutine may await again at once and store a new
            // handle.
            if (const std::coroutine_handle<> waiter = std::exchange(m_waiter, {}))
                waiter.resume();
        },
        Qt::QueuedConnection);
}

std::optional<std::chrono::milliseconds> TransferWatch::limitOf(Phase phase) const
{
    switch (phase) {
    case Phase::connecting:
        return m_connectTimeout;
    case Phase::sending:
        return m_sendTimeout;
    case Phase::receiving:
        break;
    }
    return m_receiveTimeout;
}

HttpClientErrorType TransferWatch::timeoutKind() const
{
    switch (m_phase) {
    case Phase::connecting:
        return HttpClientErrorType::connectionTimeout;
    case Phase::sending:
        return HttpClientErrorType::sendTimeout;
    case Phase::receiving:
        break;
    }
    return HttpClientErrorType::receiveTimeout;
}

void TransferWatch::checkTimeouts()
{
    if (m_finished())
        return;
    std::chrono::milliseconds wait = m_timeoutStep;
    if (const auto limit = limitOf(m_phase)) {
        const qint64 idle = m_clock.nowMs() - m_lastActivityMs;
        if (idle >= limit->count()) {
            m_timedOut(timeoutKind());
            return;
        }
        // With a 30000 ms limit and progress 12000 ms ago, the next check comes in 18000 ms.
        wait = std::chrono::milliseconds(limit->count() - idle);
    }
    m_timeoutCheck = m_clock.startTimer(wait, [this] { checkTimeouts(); });
}
