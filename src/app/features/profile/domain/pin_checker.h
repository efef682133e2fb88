#pragma once

// Every PIN typed anywhere is compared here against the PIN its caller knows: a profile's own PIN, its
// parental PIN, the current PIN asked before a change. Wrong tries at one PIN share one wait, whichever
// field they were typed in, so no field can be used to guess past it, and only that PIN ends them.
#include "features/profile/domain/profile_pin_throttle.h"

#include <QString>

#include <chrono>
#include <memory>

class PreferencesStore;

class PinChecker {
public:
    enum class Outcome { right, wrong, waiting };

    // Counts kept in `store`, or in a store of the checker's own without one.
    explicit PinChecker(Clock &clock, PreferencesStore *store = nullptr);
    ~PinChecker();

    // The application's: the system clock, and the registered preferences looked up at each use.
    static PinChecker &shared();

    Clock &clock() const { return m_clock; }
    // How long tries at this PIN must still wait; zero when they may be made now.
    std::chrono::milliseconds waitBeforeTry(const PinOwner &owner) const;
    // Exact comparison; nothing is compared while the tries at this PIN wait.
    Outcome check(const PinOwner &owner, const QString &expected, const QString &typed);

private:
    PinChecker(Clock &clock, bool followsRegisteredStore);
    ProfilePinThrottle throttle() const;

    Clock &m_clock;
    PreferencesStore *m_store = nullptr;
    bool m_followsRegisteredStore = false;
    std::unique_ptr<PreferencesStore> m_ownStore;
};
