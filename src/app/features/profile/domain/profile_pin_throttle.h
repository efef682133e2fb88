#pragma once

// Wrong PINs are limited: after five in a row at one PIN, the next try waits 30 seconds, and each
// further wrong PIN after a wait doubles the wait, up to five minutes. The right PIN ends its count.
// Counts are kept per PIN of a profile in the preferences, so a restart does not reset them.
#include "core/utils/clock.h"
#include "features/profile/domain/pin_owner.h"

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
    std::chrono::milliseconds waitBeforeTry(const PinOwner &owner) const;
    void recordWrong(const PinOwner &owner);
    void recordRight(const PinOwner &owner);

private:
    struct Record {
        qint64 wrongInARow = 0;
        qint64 blockedUntilMs = 0;
    };
    static QString keyOf(const PinOwner &owner);
    Record read(const PinOwner &owner) const;

    Clock &m_clock;
    std::unique_ptr<PreferencesStore> m_ownStore;
    PreferencesStore &m_store;
};
