/*
 * Follows a profile's parental locks, PIN and failed-try records through a sign-out and the next
 * sign-in. The keeper sets them aside under the account and the profile's linked id, because the
 * local id can differ afterwards, and restore writes them back under the new local id. What is
 * kept is handed out once, merges with settings made in the meantime, and is dropped when the
 * account is forgotten. A restore that fails on the PIN can be repeated.
 */
#include "core/settings/parental_protections_keeper.h"

#include "core/config/storage_keys.h"
#include "core/settings/parental_control_settings_service.h"

#include "in_memory_stores.h"
#include "task_wait.h"

#include <gtest/gtest.h>

using Parental = ParentalControlSettingsService;

namespace {

// Both stores must be declared before the keeper, which is built from them. The tests inspect the
// same stores directly to see what was moved, kept or removed.
class ParentalProtectionsKeeperTest : public ::testing::Test {
protected:
    // Profile 3 of account "a1", linked as "bp-kids": two locks, its dedicated PIN and wrong tries at both PINs.
    void protectKids()
    {
        Parental::writeScopeSetting(preferences, 3, ParentalControlScope::settings, true);
        Parental::writeScopeSetting(preferences, 3, ParentalControlScope::sensitiveContent, true);
        ::waitFor(Parental::writeDedicatedPin(preferences, secure, QStringLiteral("2468"), 3));
        preferences.setString(StorageKeys::profilePinThrottle(3), QStringLiteral("2:0"));
        preferences.setString(StorageKeys::parentalPinThrottle(3), QStringLiteral("6:1700000000000"));
    }
    // The keeper has to run before the account's preferences are removed, since it reads the locks
    // and tries while they still sit under local id 3. Profile 4 has an empty linked id and
    // nothing set.
    void signOut()
    {
        QList<ParentalProtectionsKeeper::LinkedProfile> profiles{{3, QStringLiteral("bp-kids")}, {4, QString()}};
        ::waitFor(keeper.keep(QStringLiteral("a1"), std::move(profiles)));
        // What the sign-out removes with the rest of the account.
        for (const QString &key : preferences.keys())
            if (StorageKeys::belongsToAccount(key))
                preferences.remove(key);
    }
    // Varies only the account and the local id; the linked id stays the same, which is what ties
    // the profile to its kept data. The result tells whether anything was given back.
    bool restore(const QString &account, qint64 localId)
    {
        QList<ParentalProtectionsKeeper::LinkedProfile> profiles{{localId, QStringLiteral("bp-kids")}};
        return ::waitFor(keeper.restore(account, std::move(profiles)));
    }
    std::optional<QString> dedicatedPin(qint64 localId) { return ::waitFor(Parental::readDedicatedPin(preferences, secure, localId)); }

    InMemoryPreferencesStore preferences;
    InMemorySecureStore secure;
    ParentalProtectionsKeeper keeper{preferences, secure};
};

} // namespace

TEST_F(ParentalProtectionsKeeperTest, ASignOutKeepsAProfilesLocksPinAndTriesForTheSameProfileOfTheSameAccount)
{
    protectKids();
    signOut();
    EXPECT_EQ(Parental::readSettings(preferences, 3), ParentalControlSettings{});
    // The sign-out loop touches only preferences, so the PIN's absence from the secure store is
    // the work of keep itself.
    EXPECT_FALSE(dedicatedPin(3)) << "nothing stays under the local id another account's profile may get";

    EXPECT_FALSE(restore(QStringLiteral("a2"), 3)) << "another account finds nothing";
    EXPECT_EQ(Parental::readSettings(preferences, 3), ParentalControlSettings{});
    EXPECT_FALSE(dedicatedPin(3));

    // The same account signs in again: its profile comes back under another local id.
    EXPECT_TRUE(restore(QStringLiteral("a1"), 8));
    // Settings and sensitive content come back locked, the first and third fields, now under id 8
    // instead of 3.
    EXPECT_EQ(Parental::readSettings(preferences, 8), (ParentalControlSettings{true, false, true, false}));
    EXPECT_EQ(dedicatedPin(8), QStringLiteral("2468"));
    // The try records return unchanged, so signing out and in again does not reset the count of
    // wrong PINs.
    EXPECT_EQ(preferences.getString(StorageKeys::profilePinThrottle(8)), QStringLiteral("2:0"));
    EXPECT_EQ(preferences.getString(StorageKeys::parentalPinThrottle(8)), QStringLiteral("6:1700000000000"));
    EXPECT_FALSE(restore(QStringLiteral("a1"), 9)) << "given back once";
    // A successful restore also clears the kept copies, the record in the preferences and the PIN
    // in the secure store.
    EXPECT_FALSE(preferences.containsKey(StorageKeys::keptParentalProtections()));
    EXPECT_FALSE(secure.values().contains(StorageKeys::keptParentalPin(QStringLiteral("a1"), QStringLiteral("bp-kids"))));
}

TEST_F(ParentalProtectionsKeeperTest, WhatWasSetSinceTheSignInStaysAndADeletedAccountLeavesNothing)
{
    protectKids();
    signOut();
    ::waitFor(Parental::writeDedicatedPin(preferences, secure, QStringLiteral("1357"), 8));
    Parental::writeScopeSetting(preferences, 8, ParentalControlScope::sources, true);
    EXPECT_TRUE(restore(QStringLiteral("a1"), 8));
    // A PIN set since the sign-in wins over the kept 2468, yet restore still reports success
    // because the locks were given back.
    EXPECT_EQ(dedicatedPin(8), QStringLiteral("1357"));
    // Locks are merged, not replaced: settings and sensitive content come from the kept data,
    // sources from the new setting, and edit actions was locked in neither.
    EXPECT_EQ(Parental::readSettings(preferences, 8), (ParentalControlSettings{true, true, true, false}));

    protectKids();
    signOut();
    ::waitFor(keeper.forget(QStringLiteral("a1")));
    // After forget, even the right account and linked id find nothing, and both stores are free of
    // the kept entries.
    EXPECT_FALSE(restore(QStringLiteral("a1"), 8));
    EXPECT_FALSE(preferences.containsKey(StorageKeys::keptParentalProtections()));
    EXPECT_FALSE(secure.values().contains(StorageKeys::keptParentalPin(QStringLiteral("a1"), QStringLiteral("bp-kids"))));
}

// A keyring that refuses the PIN at the sign-in loses nothing: the locks are back, and the PIN that
// makes them hold stays kept until a later sign-in or sync gives it back.
TEST_F(ParentalProtectionsKeeperTest, APinTheSecureStoreRefusesAtTheSignInStaysKeptForTheNextTry)
{
    protectKids();
    signOut();
    secure.failWrites = true;
    EXPECT_ANY_THROW(restore(QStringLiteral("a1"), 9));
    // The locks are written before the PIN is tried, so the profile is already restricted although
    // restore threw.
    EXPECT_TRUE(Parental::readSettings(preferences, 9).lockSensitiveContent);

    secure.failWrites = false;
    // The retry succeeds because the failed attempt left the kept PIN in place; it is used up only
    // now, as the last restore shows.
    EXPECT_TRUE(restore(QStringLiteral("a1"), 9));
    EXPECT_EQ(dedicatedPin(9), QStringLiteral("2468"));
    EXPECT_FALSE(restore(QStringLiteral("a1"), 9)) << "given back once";
}
