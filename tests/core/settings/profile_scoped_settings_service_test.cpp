/*
 * Exercises how a setting that can differ per profile is read, written, seeded and migrated, with
 * an in-memory store standing in for the preferences file. A setting can live under three names:
 * the key with "_profile_" and the id appended, the key with "default_" in front, and the bare
 * key, which is the legacy form. Reads try them in that order and end at the caller's fallback,
 * while a write touches a single name. Seeding and migration copy values towards the profile's own
 * key, so their results depend on the same order. A setting that must not be inherited is the
 * exception throughout.
 */
#include "core/settings/profile_scoped_settings_service.h"

#include "in_memory_stores.h"
#include "log_capture.h"

#include <gtest/gtest.h>

using Settings = ProfileScopedSettingsService;

TEST(ProfileScopedSettings, ReadsTheProfileThenTheDefaultThenTheLegacyKeyThenTheFallback)
{
    InMemoryPreferencesStore preferences;
    preferences.setBool("default_player_auto_next_enabled", false);
    preferences.setBool("player_auto_next_enabled", true);
    // The fallback and the legacy value are both true here, so false can only come from the
    // default key.
    EXPECT_FALSE(Settings::readBool(preferences, true, "player_auto_next_enabled", 3));

    preferences.remove("default_player_auto_next_enabled");
    // With the default gone the legacy key answers; the fallback is now false, so true cannot come
    // from it.
    EXPECT_TRUE(Settings::readBool(preferences, false, "player_auto_next_enabled", 3));

    preferences.setBool("player_auto_next_enabled_profile_3", false);
    EXPECT_FALSE(Settings::readBool(preferences, true, "player_auto_next_enabled", 3));
    // Profile 4 has no value of its own and must not see the one of profile 3, so it still gets
    // the legacy true.
    EXPECT_TRUE(Settings::readBool(preferences, false, "player_auto_next_enabled", 4));

    // No key of this setting exists under any of the three names, which leaves the fallback 5.
    EXPECT_EQ(Settings::readInt(preferences, 5, "epg_reminder_minutes_before", 3), 5);
}

TEST(ProfileScopedSettings, InvalidValuesCountAsUnset)
{
    InMemoryPreferencesStore preferences;
    // A string of nothing but spaces does not stop the search: the read goes on to the default and
    // finds "zoom".
    preferences.setString("player_video_display_mode_profile_2", "   ");
    preferences.setString("default_player_video_display_mode", "zoom");
    EXPECT_EQ(Settings::readString(preferences, "original", "player_video_display_mode", 2), "zoom");

    // Both values are strings while the setting is read as an int. The text "6" is not converted,
    // so the read passes over both keys and returns the fallback 0.
    preferences.setString("player_volume_boost_db_profile_2", "6");
    preferences.setString("default_player_volume_boost_db", "6");
    EXPECT_EQ(Settings::readInt(preferences, 0, "player_volume_boost_db", 2), 0);

    // A reader of another type than the setting's never sees its default.
    preferences.remove("player_volume_boost_db_profile_2");
    preferences.setInt("default_player_volume_boost_db", 6);
    EXPECT_EQ(Settings::readString(preferences, "none", "player_volume_boost_db", 2), "none");
    // The same key that the string reader ignored does answer the int reader, so it was the type
    // and not the name that hid it.
    EXPECT_EQ(Settings::readInt(preferences, 0, "player_volume_boost_db", 2), 6);
}

TEST(ProfileScopedSettings, AProfileIdOfZeroOrLessReadsTheDefault)
{
    InMemoryPreferencesStore preferences;
    preferences.setString("default_guide_channel_order", "name");
    // This key is planted as a trap: if id 0 were treated as a real profile, the read would return
    // "number" instead of "name".
    preferences.setString("guide_channel_order_profile_0", "number");
    // An empty id, zero and a negative id all mean that no profile is selected, so only the shared
    // value applies.
    for (const Settings::ProfileId id : {Settings::ProfileId(), Settings::ProfileId(0), Settings::ProfileId(-2)})
        EXPECT_EQ(Settings::readString(preferences, "source", "guide_channel_order", id), "name");
}

TEST(ProfileScopedSettings, WritesGoToTheScopedTheDefaultOrTheKeyItself)
{
    InMemoryPreferencesStore preferences;
    // The setting's own name already begins with "default_", so its default key carries the prefix
    // twice. Without the second prefix, the shared default and the legacy key would be the same
    // entry.
    Settings::writeString(preferences, "default_audio_language", 0, "fr");
    Settings::writeString(preferences, "default_audio_language", 4, "en");
    // This setting is not kept per profile: the id 4 is ignored on writing, and on the read
    // further down, and the bare key is used.
    Settings::writeString(preferences, "clock_time_format", 4, "12h");
    Settings::writeBool(preferences, "player_skip_intro_enabled", std::nullopt, false);
    Settings::writeInt(preferences, "epg_reminder_minutes_before", 7, 10);

    EXPECT_EQ(preferences.getString("default_default_audio_language"), "fr");
    EXPECT_EQ(preferences.getString("default_audio_language_profile_4"), "en");
    EXPECT_EQ(preferences.getString("clock_time_format"), "12h");
    EXPECT_EQ(preferences.getBool("default_player_skip_intro_enabled"), false);
    EXPECT_EQ(preferences.getInt("epg_reminder_minutes_before_profile_7"), 10);
    // Five writes leave exactly five keys, so no write also updates a second name, such as the
    // default beside a profile's value.
    EXPECT_EQ(preferences.keys().size(), 5);

    EXPECT_EQ(Settings::readString(preferences, "24h", "clock_time_format", 4), "12h");
    // Profile 9 has nothing stored, so it receives the default that was written with id 0.
    EXPECT_EQ(Settings::readString(preferences, "default", "default_audio_language", 9), "fr");
}

TEST(ProfileScopedSettings, AnOptInThatDoesNotInheritNeverReachesAProfileFromAGlobalValue)
{
    InMemoryPreferencesStore preferences;
    preferences.setBool("default_guide_open_last_channel_on_launch", true);
    preferences.setBool("guide_open_last_channel_on_launch", true);
    // Both global forms are true, yet the result is the fallback false: for this setting only the
    // profile's own key counts.
    EXPECT_FALSE(Settings::readBool(preferences, false, "guide_open_last_channel_on_launch", 2));
    preferences.setBool("guide_open_last_channel_on_launch_profile_2", true);
    EXPECT_TRUE(Settings::readBool(preferences, false, "guide_open_last_channel_on_launch", 2));

    // Seeding has to skip the setting as well. A copied true would look like the profile's own
    // choice and get around the rule on reading.
    Settings::seedProfileDefaults(preferences, 5);
    EXPECT_FALSE(preferences.containsKey("guide_open_last_channel_on_launch_profile_5"));
}

TEST(ProfileScopedSettings, SeedingCopiesDefaultsIntoTheProfileWithoutOverwriting)
{
    InMemoryPreferencesStore preferences;
    preferences.setBool("default_player_skip_intro_enabled", false);
    preferences.setInt("epg_reminder_minutes_before", 15);
    preferences.setString("default_guide_channel_order", "name");
    preferences.setString("guide_channel_order_profile_3", "number");

    // Id 0 names no profile, so the store still holds just the four entries set above.
    Settings::seedProfileDefaults(preferences, 0);
    EXPECT_EQ(preferences.keys().size(), 4);

    Settings::seedProfileDefaults(preferences, 3, true);
    EXPECT_EQ(preferences.getBool("player_skip_intro_enabled_profile_3"), false);
    // There is no default for this setting, so the seed comes from the legacy key.
    EXPECT_EQ(preferences.getInt("epg_reminder_minutes_before_profile_3"), 15);
    // The profile's own "number" wins over the default "name".
    EXPECT_EQ(preferences.getString("guide_channel_order_profile_3"), "number");
    // A setting with neither a default nor a legacy value gets no profile key, so later reads can
    // still reach whatever is set globally.
    EXPECT_FALSE(preferences.containsKey("player_auto_next_enabled_profile_3"));
}

TEST(ProfileScopedSettings, MigrationMovesLegacyKeysAndClearsInheritedOptIns)
{
    InMemoryPreferencesStore preferences;
    // Only the legacy form exists here, so the value travels two steps: into the doubled default
    // key, then into profile 2.
    preferences.setString("default_audio_language", "fr");
    preferences.setString("default_default_subtitle_language", "en");
    // The default "en" already exists, so the legacy "de" must neither replace it nor reach the
    // profile.
    preferences.setString("default_subtitle_language", "de");
    // A global true means that a profile's true may have been inherited rather than chosen, which
    // is why the profile values below are cleared.
    preferences.setBool("guide_open_last_channel_on_launch", true);
    preferences.setBool("guide_open_last_channel_on_launch_profile_1", true);
    preferences.setBool("guide_open_last_channel_on_launch_profile_2", true);
    preferences.setBool("guide_open_last_channel_on_launch_profile_3", false);

    LogCapture log;
    Settings::migrateLegacyProfileScopedSettings(preferences, 2);
    // The count is 2 because profiles 1 and 2 hold true. Clearing covers every such profile, not
    // only the one passed to the migration, and leaves out profile 3 with its false.
    EXPECT_EQ(log.linesContaining("[ProfileScopedSettings] Cleared inherited opt-in setting "
                                  "\"guide_open_last_channel_on_launch\" for 2 profile(s).")
                  .size(),
              1);
    EXPECT_EQ(log.linesContaining("[ProfileScopedSettings] Seeded default \"default_default_audio_language\" from "
                                  "legacy key \"default_audio_language\".")
                  .size(),
              1);
    EXPECT_EQ(log.linesContaining("[ProfileScopedSettings] Seeded \"default_subtitle_language_profile_2\" from "
                                  "\"default_default_subtitle_language\".")
                  .size(),
              1);

    EXPECT_EQ(preferences.getString("default_default_audio_language"), "fr");
    // The legacy key of an ordinary setting stays after its value is copied; only the opt-in's
    // keys are removed.
    EXPECT_EQ(preferences.getString("default_audio_language"), "fr");
    EXPECT_EQ(preferences.getString("default_default_subtitle_language"), "en");
    EXPECT_EQ(preferences.getString("default_audio_language_profile_2"), "fr");
    EXPECT_EQ(preferences.getString("default_subtitle_language_profile_2"), "en");
    for (const char *removed : {"guide_open_last_channel_on_launch", "guide_open_last_channel_on_launch_profile_1",
                                "guide_open_last_channel_on_launch_profile_2"})
        EXPECT_FALSE(preferences.containsKey(removed)) << removed;
    EXPECT_EQ(preferences.getBool("guide_open_last_channel_on_launch_profile_3"), false);
}

TEST(ProfileScopedSettings, MigrationKeepsProfileOptInsWhenNoGlobalValueWasOn)
{
    InMemoryPreferencesStore preferences;
    // A global false cannot be the source of a profile's true, so the true of profile 1 is a
    // choice of its own and survives. The global key is removed all the same, since no read uses
    // it.
    preferences.setBool("default_guide_open_last_channel_on_launch", false);
    preferences.setBool("guide_open_last_channel_on_launch_profile_1", true);
    Settings::migrateLegacyProfileScopedSettings(preferences, std::nullopt);
    EXPECT_FALSE(preferences.containsKey("default_guide_open_last_channel_on_launch"));
    EXPECT_EQ(preferences.getBool("guide_open_last_channel_on_launch_profile_1"), true);
}
