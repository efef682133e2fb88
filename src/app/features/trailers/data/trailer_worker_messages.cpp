/*
 * Carries a result from the extraction thread to the receiver's event loop as a queued call.
 * Copies of a port share one state under a mutex, so closing one copy closes them all.
 */
#include "features/trailers/data/trailer_worker_messages.h"

#include <QMetaObject>

TrailerReplyPort::TrailerReplyPort(QObject *context, Receiver receiver)
    : m_state(std::make_shared<State>())
{
    m_state->context = context;
    m_state->receiver = std::move(receiver);
}

void TrailerReplyPort::send(const TrailerWorkerResult &result) const
{
    const std::lock_guard lock(m_state->mutex);
    if (m_state->closed || !m_state->context)
        return;
    QMetaObject::invokeMethod(
        m_state->context.data(),
        [state = m_state, result] {
            Receiver receiver;
            {
                // Checked again because the port may be closed while the call waits in the queue.
                const std::lock_guard lock(state->mutex);
                if (state->closed)
                    return;
                // Copied so that it runs without the lock; a receiver that calls close() would
                // otherwise deadlock.
                receiver = state->receiver;
            }
            receiver(result);
        },
        Qt::QueuedConnection);
}

void TrailerReplyPort::close() const
{
    const std::lock_guard lock(m_state->mutex);
    m_state->closed = true;
    m_state->receiver = nullptr;
}
