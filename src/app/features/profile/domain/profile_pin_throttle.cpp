/*
 * Turns a row of wrong PINs into a waiting time and keeps both in a preferences store, one text
 * entry per PIN. Nothing is cached: each question or recorded try reads the entry again, so
 * throttles built over the same store agree.
 */
#include "features/profile/domain/profile_pin_throttle.h"

#include "core/config/storage_keys.h"
#include "core/storage/in_memory_preferences_store.h"

#include <QStringList>

#include <algorithm>

namespace {

std::unique_ptr<PreferencesStore> ownStoreUnless(PreferencesStore *store)
{
    return store ? nullptr : std::make_unique<InMemoryPreferencesStore>();
}

} // namespace

// m_ownStore is declared before m_store and so is filled first; in the other order the reference
// would bind through an empty pointer.
ProfilePinThrottle::ProfilePinThrottle(Clock &clock, PreferencesStore *store)
    : m_clock(clock)
    , m_ownStore(ownStoreUnless(store))
    , m_store(store ? *store : *m_ownStore)
{
}

ProfilePinThrottle::~ProfilePinThrottle() = default;

QString ProfilePinThrottle::keyOf(const PinOwner &owner)
{
    return owner.kind == PinOwner::Kind::dedicatedParental ? StorageKeys::parentalPinThrottle(owner.profileId)
                                                           : StorageKeys::profilePinThrottle(owner.profileId);
}

// Stored as "wrong tries in a row:blocked until (ms since the epoch)"; anything else counts as none.
ProfilePinThrottle::Record ProfilePinThrottle::read(const PinOwner &owner) const
{
    const QStringList fields = m_store.getString(keyOf(owner)).value_or(QString()).split(QLatin1Char(':'));
    Record record;
    bool wrongRead = false;
    bool untilRead = false;
    if (fields.size() == 2) {
        record.wrongInARow = fields[0].toLongLong(&wrongRead);
        record.blockedUntilMs = fields[1].toLongLong(&untilRead);
    }
    return wrongRead && untilRead && record.wrongInARow >= 0 ? record : Record();
}

std::chrono::milliseconds ProfilePinThrottle::waitBeforeTry(const PinOwner &owner) const
{
    // A clock set back never makes the wait longer than the longest one.
    const qint64 left = read(owner).blockedUntilMs - m_clock.nowMs();
    // A block already over gives a negative rest, raised to 0. With the clock set back an hour, a
    // 30 s block would leave 3,630 s and is cut to 300 s.
    return std::chrono::milliseconds(std::clamp<qint64>(left, 0, kLongestWait.count()));
}

void ProfilePinThrottle::recordWrong(const PinOwner &owner)
{
    Record record = read(owner);
    // The count survives the end of a wait, so one more wrong PIN brings the next longer wait at
    // once.
    ++record.wrongInARow;
    const qint64 rounds = record.wrongInARow - kFreeAttempts;
    // The fifth wrong try is round 0 and waits 30 s, then 60, 120 and 240 s; the ninth would give
    // 480 s and is cut to 300 s. Limiting the shift to 8 keeps a long row of wrong tries from
    // overflowing it.
    if (rounds >= 0)
        record.blockedUntilMs = m_clock.nowMs() + std::min<qint64>(kFirstWait.count() << std::min<qint64>(rounds, 8), kLongestWait.count());
    m_store.setString(keyOf(owner), QStringLiteral("%1:%2").arg(record.wrongInARow).arg(record.blockedUntilMs));
}

void ProfilePinThrottle::recordRight(const PinOwner &owner)
{
    m_store.remove(keyOf(owner));
}
