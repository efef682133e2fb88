/*
 * Cancels the target at once when the source already is, since its signal fires only once.
 */
#include "core/network/cancel_relay.h"

CancelRelay::CancelRelay(const CancelToken &from, CancelToken to)
{
    const QString reason = QStringLiteral("stopped by the caller");
    if (from.isCancelled())
        to.cancel(reason);
    from.onCancel(&m_context, [to, reason]() mutable { to.cancel(reason); });
}
