/*
 * Records a cancellation in the shared state, then signals it once.
 */
#include "core/network/cancel_token.h"

CancelToken::CancelToken()
    : m_state(std::make_shared<CancelTokenState>())
{
}

void CancelToken::cancel(const QString &reason)
{
    if (m_state->cancelled)
        return;
    // Set before the signal, so that watchers already see the flag and reason.
    m_state->cancelled = true;
    m_state->reason = reason;
    Q_EMIT m_state->cancelledNow();
}

QMetaObject::Connection CancelToken::onCancel(QObject *context, std::function<void()> action) const
{
    return QObject::connect(m_state.get(), &CancelTokenState::cancelledNow, context, std::move(action));
}
