/*
 * Runs the settings migration on in-memory preferences and compares the keys left afterwards and
 * the log lines written. Where the log matters, a LogCapture is opened after the preferences are
 * filled and just before migrate, so the lines stem from that one run. The cases cover removed
 * keys, a renamed key, a seeded default, a repeated run and the copy of a global setting to a
 * profile.
 */
#include "app/startup/settings_migration_service.h"

#include "in_memory_stores.h"
#include "log_capture.h"

#include <gtest/gtest.h>

TEST(SettingsMigrationService, RemovesTheLegacySourceSetupAndCountsIt)
{
    InMemoryPreferencesStore preferences;
    preferences.setString(QStringLiteral("m3u_url"), QStringLiteral("http://provider.example/get.php"));
    preferences.setString(QStringLiteral("xtream_password"), QStringLiteral("hunter2"));
    preferences.setString(QStringLiteral("language"), QStringLiteral("fr"));
    LogCapture log;

    SettingsMigrationService().migrate(preferences);
    EXPECT_FALSE(preferences.containsKey(QStringLiteral("m3u_url")));
    EXPECT_FALSE(preferences.containsKey(QStringLiteral("xtream_password")));
    EXPECT_EQ(preferences.getString(QStringLiteral("language")), QStringLiteral("fr"));
    // The count covers m3u_url and xtream_password; the unrelated language key is neither removed
    // nor counted.
    const QString expected = QStringLiteral("[SettingsMigration] Removed 2 legacy source setup keys (SEC-PREFS-01).");
    EXPECT_EQ(log.linesContaining(expected).size(), 1);
}

TEST(SettingsMigrationService, CarriesTheOldGuidePreloadKeyOverWithoutOverwritingTheNewOne)
{
    struct Case {
        const char *name;
        // An empty optional means that the key is not stored, which differs from a stored false.
        std::optional<bool> oldValue;
        std::optional<bool> newValue;
        std::optional<bool> expected;
        bool logsMigration;
    };
    // With both keys present the new value wins: old true and new false leave false, the old key
    // goes, and nothing is logged because no value was carried over.
    const Case cases[] = {
        {"old only", true, std::nullopt, true, true},
        {"both", true, false, false, false},
        {"new only", std::nullopt, false, false, false},
        {"neither", std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InMemoryPreferencesStore preferences;
        if (c.oldValue)
            preferences.setBool(QStringLiteral("epg_preload"), *c.oldValue);
        if (c.newValue)
            preferences.setBool(QStringLiteral("epg_preload_enabled"), *c.newValue);
        LogCapture log;
        SettingsMigrationService().migrate(preferences);
        EXPECT_EQ(preferences.getBool(QStringLiteral("epg_preload_enabled")), c.expected);
        EXPECT_FALSE(preferences.containsKey(QStringLiteral("epg_preload")));
        EXPECT_EQ(log.linesContaining(
                         QStringLiteral("[SettingsMigration] Migrated \"epg_preload\" -> \"epg_preload_enabled\"."))
                      .size(),
                  c.logsMigration ? 1 : 0);
    }
}

TEST(SettingsMigrationService, SeedsTheTmdbSwitchOnlyWhenTheUserHasNoChoiceStored)
{
    InMemoryPreferencesStore preferences;
    preferences.setBool(QStringLiteral("tmdb_enabled"), false);
    SettingsMigrationService().migrate(preferences);
    // getBool returns an optional, so this fails for a missing key as well as for a switch turned
    // back to true.
    EXPECT_EQ(preferences.getBool(QStringLiteral("tmdb_enabled")), false);

    InMemoryPreferencesStore fresh;
    // Opened after the first migrate call, so the count of 1 comes from the fresh store.
    LogCapture log;
    SettingsMigrationService().migrate(fresh);
    EXPECT_EQ(fresh.getBool(QStringLiteral("tmdb_enabled")), true);
    const QString expected =
        QStringLiteral("[SettingsMigration] Seeded default \"tmdb_enabled\"=true (no user preference stored).");
    EXPECT_EQ(log.linesContaining(expected).size(), 1);
}

TEST(SettingsMigrationService, ASecondRunChangesNothingAndLogsNothing)
{
    InMemoryPreferencesStore preferences;
    preferences.setString(QStringLiteral("xtream_host"), QStringLiteral("http://portal.example"));
    // Stored as an integer to show that the value moves with its type: 1 is read back with getInt
    // under the new key.
    preferences.setInt(QStringLiteral("epg_preload"), 1);
    SettingsMigrationService().migrate(preferences);
    const QStringList keysAfterFirstRun = preferences.keys();
    EXPECT_EQ(preferences.getInt(QStringLiteral("epg_preload_enabled")), 1);

    LogCapture log;
    SettingsMigrationService().migrate(preferences);
    EXPECT_EQ(preferences.keys(), keysAfterFirstRun);
    // Searching for the bare tag catches a line of any kind from the service, not just one known
    // message.
    EXPECT_TRUE(log.linesContaining(QStringLiteral("[SettingsMigration]")).isEmpty());
}

TEST(SettingsMigrationService, SeedsTheActiveProfileFromTheLegacyGlobalSettings)
{
    InMemoryPreferencesStore preferences;
    preferences.setInt(QStringLiteral("active_profile_id"), 3);
    preferences.setBool(QStringLiteral("player_auto_next_enabled"), false);

    SettingsMigrationService().migrate(preferences);

    EXPECT_EQ(preferences.getBool(QStringLiteral("default_player_auto_next_enabled")), false);
    // The suffix is the stored active_profile_id, 3; the same false also goes to the default_ key.
    EXPECT_EQ(preferences.getBool(QStringLiteral("player_auto_next_enabled_profile_3")), false);
}
