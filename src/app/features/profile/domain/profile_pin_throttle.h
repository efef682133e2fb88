#pragma once

// Wrong PINs are limited: after five in a row for one PIN, the next try waits 30 seconds, and each
// further wrong PIN after a wait doubles the wait, up to five minutes. The right PIN ends the count.
// Counts are kept per PIN (by digest, so no second copy of a PIN is held) for the life of the process.
#include "core/utils/clock.h"

#include <QByteArray>
#include <QHash>

#include <chrono>

class ProfilePinThrottle {
public:
    static constexpr int kFreeAttempts = 5;
    static constexpr std::chrono::milliseconds kFirstWait = std::chrono::seconds(30);
    static constexpr std::chrono::milliseconds kLongestWait = std::chrono::minutes(5);

    explicit ProfilePinThrottle(Clock &clock);

    Clock &clock() const { return m_clock; }

    // How long tries of this PIN must still wait; zero when they may be made now.
    std::chrono::milliseconds waitBeforeTry(const QString &expectedPin) const;
    void recordWrong(const QString &expectedPin);
    void recordRight(const QString &expectedPin);

private:
    struct Record {
        int wrongInARow = 0;
        qint64 blockedUntilMs = 0;
    };
    static QByteArray keyOf(const QString &expectedPin);

    Clock &m_clock;
    QHash<QByteArray, Record> m_records;
};
