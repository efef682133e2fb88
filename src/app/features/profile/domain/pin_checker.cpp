/*
 * Compares a typed PIN with the expected one, after a throttle has said whether a try may be made
 * at all. The checker holds no counts: each call builds a short-lived throttle over a store chosen
 * at that moment, and the counts live in that store under the PIN's owner.
 */
#include "features/profile/domain/pin_checker.h"

#include "core/di/service_locator.h"
#include "core/storage/in_memory_preferences_store.h"

PinChecker::PinChecker(Clock &clock, PreferencesStore *store)
    : m_clock(clock)
    , m_store(store)
    , m_ownStore(store ? nullptr : std::make_unique<InMemoryPreferencesStore>())
{
}

PinChecker::PinChecker(Clock &clock, bool followsRegisteredStore)
    : m_clock(clock)
    , m_followsRegisteredStore(followsRegisteredStore)
    , m_ownStore(std::make_unique<InMemoryPreferencesStore>())
{
}

PinChecker::~PinChecker() = default;

PinChecker &PinChecker::shared()
{
    static PinChecker *checker = new PinChecker(Clock::system(), true);
    return *checker;
}

// The registered preferences can be replaced while the process runs (tests reset the locator): they
// are never held past one use.
ProfilePinThrottle PinChecker::throttle() const
{
    PreferencesStore *store = m_store;
    if (m_followsRegisteredStore && serviceLocator().isRegistered<PreferencesStore>())
        store = &serviceLocator().get<PreferencesStore>();
    // A null store would make the throttle create one of its own, and the counts would go with
    // this temporary; m_ownStore keeps them between calls.
    return ProfilePinThrottle(m_clock, store ? store : m_ownStore.get());
}

std::chrono::milliseconds PinChecker::waitBeforeTry(const PinOwner &owner) const
{
    return throttle().waitBeforeTry(owner);
}

PinChecker::Outcome PinChecker::check(const PinOwner &owner, const QString &expected, const QString &typed)
{
    ProfilePinThrottle counts = throttle();
    // A try made during the wait is neither compared nor counted, so it does not lengthen the
    // wait.
    if (counts.waitBeforeTry(owner).count() > 0)
        return Outcome::waiting;
    if (typed == expected) {
        counts.recordRight(owner);
        return Outcome::right;
    }
    counts.recordWrong(owner);
    return Outcome::wrong;
}
