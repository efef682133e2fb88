#pragma once

// Wrong PINs are limited: after five in a row for one profile, the next try waits 30 seconds, and each
// further wrong PIN after a wait doubles the wait, up to five minutes. The right PIN ends the count.
// Counts are kept per profile in the preferences, so a restart does not reset them.
#include "core/utils/clock.h"

#include <QString>

#include <chrono>
#include <memory>

class PreferencesStore;

class ProfilePinThrottle {
public:
    static constexpr int kFreeAttempts = 5;
    static constexpr std::chrono::milliseconds kFirstWait = std::chrono::seconds(30);
    static constexpr std::chrono::milliseconds kLongestWait = std::chrono::minutes(5);

    // Without a store the counts last as long as the throttle.
    explicit ProfilePinThrottle(Clock &clock, PreferencesStore *store = nullptr);
    ~ProfilePinThrottle();

    Clock &clock() const { return m_clock; }

    // How long tries for this profile's PIN must still wait; zero when they may be made now.
    std::chrono::milliseconds waitBeforeTry(qint64 profileId) const;
    void recordWrong(qint64 profileId);
    void recordRight(qint64 profileId);

private:
    struct Record {
        qint64 wrongInARow = 0;
        qint64 blockedUntilMs = 0;
    };
    static QString keyOf(qint64 profileId);
    Record read(qint64 profileId) const;

    Clock &m_clock;
    std::unique_ptr<PreferencesStore> m_ownStore;
    PreferencesStore &m_store;
};
