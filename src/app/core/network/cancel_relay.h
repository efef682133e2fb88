#pragma once

// Carries a caller's stop over to a token of one's own while it lives, never the other way round: the
// own token may also be cancelled for reasons of its holder.
#include "core/network/cancel_token.h"

#include <QObject>

class CancelRelay {
public:
    CancelRelay(const CancelToken &from, CancelToken to);
    CancelRelay(const CancelRelay &) = delete;
    CancelRelay &operator=(const CancelRelay &) = delete;

private:
    QObject m_context;
};
