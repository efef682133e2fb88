/*
 * Checks the configuration helpers through small tables of input and expected output: key format,
 * feature flags, player timeouts, client headers, user agent choice and storage keys. The tests
 * sit on the edges of each rule, such as the shortest accepted length or a number just outside its
 * range. They share no state, so they can run in any order.
 */
#include "core/config/api_config.h"
#include "core/config/app_client_info.h"
#include "core/config/feature_flags.h"
#include "core/config/storage_keys.h"
#include "core/config/user_agent_resolver.h"

#include "in_memory_stores.h"

#include <gtest/gtest.h>

TEST(ApiConfig, KeyFormatNeedsThePrefixAndMoreThan68Characters)
{
    // "orvik" has 5 characters, so with 64 digits the key has 69, the shortest length accepted;
    // with 63 digits it has 68 and is refused.
    const QString digits64(64, 'a');
    EXPECT_TRUE(ApiConfig::isValidKeyFormat("orvik" + digits64));
    EXPECT_TRUE(ApiConfig::isValidKeyFormat("  orvik" + digits64 + "  "));
    EXPECT_FALSE(ApiConfig::isValidKeyFormat("orvik" + digits64.left(63)));
    // "other" is as long as the right prefix, so the prefix alone makes this key fail.
    EXPECT_FALSE(ApiConfig::isValidKeyFormat("other" + digits64));
    EXPECT_FALSE(ApiConfig::isValidKeyFormat(QString()));
}

TEST(FeatureFlags, OverridesAreParsedAndClamped)
{
    struct Case {
        QString text;
        int expected;
    };
    // A number outside the range moves to the nearer end ("0" becomes 1000), while text that is no
    // number, or empty, gives the default of 30000. Spaces around a number are ignored.
    for (const Case &c : std::vector<Case>{{"0", 1000}, {"999999", 60000}, {"letters", 30000}, {"", 30000}, {" 4500 ", 4500}}) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FeatureFlags::intFlag(c.text, "api_connect_timeout_ms", 30000, 1000, 60000), c.expected);
    }
    EXPECT_EQ(FeatureFlags::intFlag("-5", "rollout", 0, 0, 100), 0);
    EXPECT_EQ(FeatureFlags::intFlag("150", "rollout", 0, 0, 100), 100);
    EXPECT_TRUE(FeatureFlags::boolFlag("  TRUE ", "flag", false));
    EXPECT_FALSE(FeatureFlags::boolFlag("yes", "flag", false));
    EXPECT_TRUE(FeatureFlags::boolFlag("", "flag", true));
}

TEST(FeatureFlags, DefaultsWithoutOverrides)
{
    EXPECT_EQ(FeatureFlags::apiConnectTimeoutMs(), 30000);
    EXPECT_EQ(FeatureFlags::playerConnectTimeoutMs(), 60000);
    EXPECT_EQ(FeatureFlags::playerBufferMs(), 60000);
    EXPECT_TRUE(FeatureFlags::catalogV2VodEnabled());
    EXPECT_FALSE(FeatureFlags::playerForceCompatibilityMode());
}

TEST(RuntimePlayerConfig, SecondsAreRoundedAndClamped)
{
    // Milliseconds are rounded to whole seconds first and then held between 5 and 300: 7500 gives
    // 8, 7400 gives 7, 2400 rounds to 2 and is raised to 5, 999999 rounds to 1000 and is cut to
    // 300.
    EXPECT_EQ(RuntimePlayerConfig(7500, 7500, 60000).connectTimeoutSeconds(), 8);
    EXPECT_EQ(RuntimePlayerConfig(7400, 7400, 60000).connectTimeoutSeconds(), 7);
    EXPECT_EQ(RuntimePlayerConfig(2400, 2400, 60000).connectTimeoutSeconds(), 5);
    EXPECT_EQ(RuntimePlayerConfig(999999, 999999, 60000).connectTimeoutSeconds(), 300);
    // The read timeout has its own lower limit of one second: 500 ms is raised to 1000000
    // microseconds, and 400 s is cut to 300 s.
    EXPECT_EQ(RuntimePlayerConfig(500, 500, 60000).readTimeoutMicroseconds(), 1000000);
    EXPECT_EQ(RuntimePlayerConfig(400000, 400000, 60000).readTimeoutMicroseconds(), 300000000);
    EXPECT_EQ(RuntimePlayerConfig(60000, 60000, 12400).bufferSeconds(), 12);
}

TEST(AppClientInfo, VersionHeaderJoinsTheBuildNumber)
{
    EXPECT_EQ(AppClientInfo::buildHeaders("43", "windows", "2.7.0").value("X-App-Version"), "2.7.0+43");
    EXPECT_EQ(AppClientInfo::buildHeaders("", "windows", "2.7.0").value("X-App-Version"), "2.7.0");
    // A blank version drops the whole header rather than sending "+43", and the other headers
    // stay.
    const auto noVersion = AppClientInfo::buildHeaders("43", "windows", " ");
    EXPECT_FALSE(noVersion.contains("X-App-Version"));
    EXPECT_EQ(noVersion.value("X-App-Platform"), "windows");
}

TEST(UserAgentResolver, ChoosesPlaylistThenPreferenceThenLastResort)
{
    InMemoryPreferencesStore preferences;
    // A playlist agent of spaces counts as not set, so the choice falls through to the preference
    // and then to the built-in agent.
    EXPECT_EQ(UserAgentResolver::forRequest(QString("   "), &preferences), "IPTVSmartersPro");
    preferences.setString("user_agent", " Custom/1.0 ");
    EXPECT_EQ(UserAgentResolver::forRequest(QString("   "), &preferences), "Custom/1.0");
    EXPECT_EQ(UserAgentResolver::forRequest(QString("Own/2"), &preferences), "Own/2");
    EXPECT_EQ(UserAgentResolver::resolve(InMemoryPreferencesStore(), std::nullopt, QString()), QString());
    EXPECT_EQ(UserAgentResolver::forRequest(std::nullopt, nullptr), "IPTVSmartersPro");
}

TEST(UserAgentResolver, SummaryKeeps72CharactersWhole)
{
    // 72 is the longest text kept whole. One character more is cut to 69 plus three dots, which is
    // 72 again.
    EXPECT_EQ(UserAgentResolver::summarize(QString(72, 'x')), QString(72, 'x'));
    EXPECT_EQ(UserAgentResolver::summarize(QString(73, 'x')), QString(69, 'x') + "...");
}

TEST(StorageKeys, PrefixAndId)
{
    EXPECT_EQ(StorageKeys::activePlaylistId(7), "active_playlist_id_7");
    EXPECT_EQ(StorageKeys::favoritesPendingAdds("abc"), "favorites_pending_adds_abc");
    EXPECT_EQ(StorageKeys::epgAutoRetryAt(12), "epg_auto_retry_at_12");
}
