/*
 * Pins down where parental locks and PINs are stored and how they are read back for each profile.
 * Lock flags are plain preferences, while PINs belong in the secure store; both use a key with a
 * profile suffix, or the bare key when the profile is 0 or absent. Reading a PIN can also write,
 * because one found in the preferences is moved to the secure store on the way.
 */
#include "core/settings/parental_control_settings_service.h"

#include "in_memory_stores.h"
#include "task_wait.h"

#include <gtest/gtest.h>

using Parental = ParentalControlSettingsService;

TEST(ParentalControlSettings, EachProfileReadsOnlyItsOwnFlags)
{
    InMemoryPreferencesStore preferences;
    preferences.setBool("parental_lock_settings", true);
    // A flag under the bare key is no default for profile 5, which reads as all unlocked.
    EXPECT_EQ(Parental::readSettings(preferences, 5), ParentalControlSettings{});
    EXPECT_TRUE(Parental::readSettings(preferences, std::nullopt).lockSettings);

    Parental::writeScopeSetting(preferences, 5, ParentalControlScope::sensitiveContent, true);
    Parental::writeScopeSetting(preferences, 5, ParentalControlScope::editActions, true);
    Parental::writeScopeSetting(preferences, 0, ParentalControlScope::sources, true);
    EXPECT_EQ(preferences.getBool("parental_lock_sensitive_content_profile_5"), true);
    EXPECT_EQ(preferences.getBool("parental_lock_sources"), true);
    // The fields run settings, sources, sensitive content, edit actions. The sources lock written
    // for profile 0 does not show up here.
    EXPECT_EQ(Parental::readSettings(preferences, 5), (ParentalControlSettings{false, false, true, true}));
}

TEST(ParentalControlSettings, TheDedicatedPinLivesTrimmedInTheSecureStoreOnly)
{
    InMemoryPreferencesStore preferences;
    InMemorySecureStore secure;
    ::waitFor(Parental::writeDedicatedPin(preferences, secure, "  1234 ", 3));
    // Trimming happens on write, so the stored value is already free of spaces.
    EXPECT_EQ(secure.values().value("parental_pin_profile_3"), "1234");
    EXPECT_EQ(::waitFor(Parental::readDedicatedPin(preferences, secure, 3)), "1234");
    EXPECT_EQ(::waitFor(Parental::readDedicatedPin(preferences, secure, 4)), std::nullopt);

    ::waitFor(Parental::writeDedicatedPin(preferences, secure, "9999", 0));
    // Profile 0 shares the bare key with an absent profile and leaves the PIN of profile 3 alone.
    EXPECT_EQ(secure.values().value("parental_pin"), "9999");

    ::waitFor(Parental::clearDedicatedPin(preferences, secure, 3));
    EXPECT_FALSE(secure.values().contains("parental_pin_profile_3"));
    // Neither writing, reading nor clearing leaves a trace of a PIN in the preferences.
    EXPECT_TRUE(preferences.keys().isEmpty());
}

TEST(ParentalControlSettings, APinLeftInThePreferencesMovesToTheSecureStore)
{
    InMemoryPreferencesStore preferences;
    InMemorySecureStore secure;
    preferences.setString("parental_pin_profile_2", " 4321 ");
    EXPECT_EQ(::waitFor(Parental::readDedicatedPin(preferences, secure, 2)), "4321");
    EXPECT_FALSE(preferences.containsKey("parental_pin_profile_2"));
    // The move copies the old value untouched, spaces included; the trimming is done on read, so
    // both reads return 4321.
    EXPECT_EQ(secure.values().value("parental_pin_profile_2"), " 4321 ");
    // The preference is gone by now, so this answer comes from the secure store.
    EXPECT_EQ(::waitFor(Parental::readDedicatedPin(preferences, secure, 2)), "4321");
}

TEST(ParentalControlSettings, APinStaysInThePreferencesWhenTheSecureStoreRefusesIt)
{
    InMemoryPreferencesStore preferences;
    InMemorySecureStore secure;
    secure.failWrites = true;
    preferences.setString("parental_pin", "4321");
    // The failed write reaches the caller as an exception. The old preference may only be removed
    // after the secure write succeeds, or the sole copy of the PIN would be lost.
    EXPECT_THROW(::waitFor(Parental::readDedicatedPin(preferences, secure, std::nullopt)), AppException);
    EXPECT_EQ(preferences.getString("parental_pin"), "4321");
}

TEST(ParentalControlSettings, TheEffectivePinPrefersTheDedicatedOne)
{
    InMemoryPreferencesStore preferences;
    InMemorySecureStore secure;
    // With no dedicated PIN, the one passed in is the fallback. It is trimmed first, so a blank
    // one counts as no PIN.
    EXPECT_EQ(::waitFor(Parental::readEffectivePin(preferences, secure, QString(" 1111 "), 1)), "1111");
    EXPECT_EQ(::waitFor(Parental::readEffectivePin(preferences, secure, QString("  "), 1)), std::nullopt);
    EXPECT_EQ(::waitFor(Parental::readEffectivePin(preferences, secure, std::nullopt, 1)), std::nullopt);
    ::waitFor(Parental::writeDedicatedPin(preferences, secure, "2222", 1));
    // Once a dedicated PIN exists, the fallback is not used even though it is valid.
    EXPECT_EQ(::waitFor(Parental::readEffectivePin(preferences, secure, QString("1111"), 1)), "2222");
}
