#include "features/profile/domain/profile_pin_throttle.h"

#include <QCryptographicHash>

#include <algorithm>

ProfilePinThrottle::ProfilePinThrottle(Clock &clock)
    : m_clock(clock)
{
}

QByteArray ProfilePinThrottle::keyOf(const QString &expectedPin)
{
    return QCryptographicHash::hash(expectedPin.toUtf8(), QCryptographicHash::Sha256);
}

std::chrono::milliseconds ProfilePinThrottle::waitBeforeTry(const QString &expectedPin) const
{
    const auto found = m_records.constFind(keyOf(expectedPin));
    if (found == m_records.constEnd())
        return std::chrono::milliseconds(0);
    return std::chrono::milliseconds(std::max<qint64>(0, found->blockedUntilMs - m_clock.nowMs()));
}

void ProfilePinThrottle::recordWrong(const QString &expectedPin)
{
    Record &record = m_records[keyOf(expectedPin)];
    ++record.wrongInARow;
    const int rounds = record.wrongInARow - kFreeAttempts;
    if (rounds < 0)
        return;
    const qint64 wait = std::min<qint64>(kFirstWait.count() << std::min(rounds, 8), kLongestWait.count());
    record.blockedUntilMs = m_clock.nowMs() + wait;
}

void ProfilePinThrottle::recordRight(const QString &expectedPin)
{
    m_records.remove(keyOf(expectedPin));
}
