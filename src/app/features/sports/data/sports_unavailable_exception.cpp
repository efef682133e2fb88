/*
 * Turns a reason into the exception's what() text and keeps the reason itself, so callers can
 * branch on the enum instead of parsing the message.
 */
#include "features/sports/data/sports_unavailable_exception.h"

SportsUnavailableException::SportsUnavailableException(SportsUnavailableReason reason)
    : std::runtime_error(QStringLiteral("SportsUnavailableException(%1)").arg(reasonName(reason)).toStdString())
    , m_reason(reason)
{
}

QString SportsUnavailableException::reasonName(SportsUnavailableReason reason)
{
    switch (reason) {
    case SportsUnavailableReason::network: return QStringLiteral("network");
    case SportsUnavailableReason::disabled: return QStringLiteral("disabled");
    case SportsUnavailableReason::upstream: return QStringLiteral("upstream");
    case SportsUnavailableReason::other: return QStringLiteral("other");
    }
    // Reached only by a value outside the enumerators, since the switch returns for each named
    // reason.
    return QStringLiteral("other");
}
