#include "core/utils/channel_clean_rules.h"
#include "core/utils/channel_clean_rules_factory.h"

#include "in_memory_stores.h"

#include <gtest/gtest.h>

namespace Keys = ChannelCleanPreferenceKeys;

TEST(ChannelCleanRules, ParseSplitsRepairsDeduplicatesAndSortsLongestFirst)
{
    EXPECT_EQ(ChannelCleanRules::parseRuleList("HD\nSD,,FHD"), QStringList({"FHD", "HD", "SD"}));
    EXPECT_EQ(ChannelCleanRules::parseRuleList("HD, hd"), QStringList({"HD", "hd"}));
    EXPECT_EQ(ChannelCleanRules::parseRuleList("HD, SD,\r\nHD"), QStringList({"HD", "SD"}));
    EXPECT_EQ(ChannelCleanRules::parseRuleList(QString::fromUtf8("RÃ©sumÃ©")), QStringList({QString::fromUtf8("Résumé")}));
    EXPECT_TRUE(ChannelCleanRules::parseRuleList(" , ,\n").isEmpty());
    EXPECT_TRUE(ChannelCleanRules::parseRuleList("").isEmpty());
}

TEST(ChannelCleanRules, DefaultsParseTheDefaultTexts)
{
    const ChannelCleanRules &rules = ChannelCleanRules::defaults();
    EXPECT_TRUE(rules.cleanPlaylistNames());
    EXPECT_FALSE(rules.prefixesConfigured());
    EXPECT_FALSE(rules.suffixesConfigured());
    EXPECT_EQ(rules.prefixes(), QStringList({"|FR|", "FR -", "|EN|", "EN -", "|US|", "US -", "|UK|", "UK -", "|CA|",
                                             "CA -", "|EU|", "EU -", "FR|", "EN|", "US|", "UK|", "CA|", "EU|"}));
    EXPECT_EQ(rules.suffixes(), QStringList({"DOLBY DIGITAL", "DOUBLE AUDIO", "DIGITAL", "H.265", "DOLBY", "HEVC", "FHD",
                                             "UHD", "HDR", "SD", "HD", "4K", "8K"}));
}

TEST(ChannelCleanRules, PreferencesSetThePresenceFlags)
{
    InMemoryPreferencesStore preferences;
    EXPECT_EQ(ChannelCleanRules::fromPreferences(preferences), ChannelCleanRules::defaults());

    // The default text stored as such still counts as a stored list.
    preferences.setString(Keys::suffixesToRemove, ChannelCleanRules::kDefaultSuffixText);
    preferences.setString(Keys::prefixesToRemove, "");
    preferences.setBool(Keys::cleanPlaylistNames, false);
    const ChannelCleanRules rules = ChannelCleanRules::fromPreferences(preferences);
    EXPECT_FALSE(rules.cleanPlaylistNames());
    EXPECT_TRUE(rules.prefixesConfigured());
    EXPECT_TRUE(rules.prefixes().isEmpty());
    EXPECT_TRUE(rules.suffixesConfigured());
    EXPECT_EQ(rules.suffixes(), ChannelCleanRules::defaults().suffixes());
    EXPECT_NE(rules, ChannelCleanRules::defaults());
}

TEST(ChannelCleanRules, EqualRulesHashAlike)
{
    const ChannelCleanRules a(true, true, false, {"FR|"}, {"HD", "SD"});
    const ChannelCleanRules b(true, true, false, {QStringLiteral("FR|")}, {QStringLiteral("HD"), QStringLiteral("SD")});
    const ChannelCleanRules reordered(true, true, false, {"FR|"}, {"SD", "HD"});
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    EXPECT_NE(a, reordered);
}

class ChannelCleanRulesFactoryTest : public ::testing::Test {
protected:
    void TearDown() override { ChannelCleanRulesFactory::instance().setPreferencesStore(nullptr); }

    ChannelCleanRulesFactory &factory = ChannelCleanRulesFactory::instance();
    InMemoryPreferencesStore preferences;
};

TEST_F(ChannelCleanRulesFactoryTest, ServesDefaultsWithoutAStore)
{
    factory.setPreferencesStore(nullptr);
    EXPECT_EQ(*factory.currentRules(), ChannelCleanRules::defaults());
}

TEST_F(ChannelCleanRulesFactoryTest, RebuildsOnlyWhenAPreferenceChanges)
{
    factory.setPreferencesStore(&preferences);
    const auto first = factory.currentRules();
    EXPECT_EQ(*first, ChannelCleanRules::defaults());
    EXPECT_EQ(factory.currentRules(), first);

    preferences.setString(Keys::prefixesToRemove, "UK:");
    const auto changed = factory.currentRules();
    EXPECT_NE(changed, first);
    EXPECT_EQ(changed->prefixes(), QStringList({"UK:"}));
    EXPECT_TRUE(changed->prefixesConfigured());

    factory.invalidate();
    const auto rebuilt = factory.currentRules();
    EXPECT_NE(rebuilt, changed);
    EXPECT_EQ(*rebuilt, *changed);

    preferences.remove(Keys::prefixesToRemove);
    EXPECT_EQ(*factory.currentRules(), ChannelCleanRules::defaults());
}
