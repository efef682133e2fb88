/*
 * These tests pin three small player rules: how the stored buffer bounds are read, how a display
 * mode maps to its stored name and its label, and which backend is chosen. The buffer test keeps
 * writing to a single in-memory store, so each check sees what the steps above it stored.
 */
#include "features/player/domain/player_settings.h"

#include "core/storage/in_memory_preferences_store.h"

#include <gtest/gtest.h>

TEST(ConfiguredPlayerBuffer, RoundsAndClampsEachBoundOnItsOwn)
{
    InMemoryPreferencesStore preferences;
    // Nothing is stored yet, so both bounds come from the defaults.
    EXPECT_EQ(ConfiguredPlayerBuffer::read(preferences), (ConfiguredPlayerBuffer{30000, 60000}));
    preferences.setDouble(QStringLiteral("player_buffer_min"), 500.4);
    preferences.setDouble(QStringLiteral("player_buffer_max"), 120000);
    // Out-of-range values are moved to the nearest limit: 500.4 rises to 1000 and 120000 falls to
    // 60000.
    EXPECT_EQ(ConfiguredPlayerBuffer::read(preferences), (ConfiguredPlayerBuffer{1000, 60000}));
    preferences.setDouble(QStringLiteral("player_buffer_min"), 2500.5);
    preferences.setDouble(QStringLiteral("player_buffer_max"), 1000);
    // 2500.5 rounds up to 2501. The maximum has its own floor, so 1000 becomes 5000.
    EXPECT_EQ(ConfiguredPlayerBuffer::read(preferences), (ConfiguredPlayerBuffer{2501, 5000}));
}

TEST(VideoDisplayMode, ReadsOnlyTheExactStoredName)
{
    EXPECT_EQ(VideoDisplayModes::fromStorageValue(QStringLiteral("stretch")), VideoDisplayMode::stretch);
    // A different case, a null string and no value at all give the original ratio.
    for (const std::optional<QString> &other : {std::optional<QString>(QStringLiteral("Stretch")),
                                                std::optional<QString>(QString()), std::optional<QString>()})
        EXPECT_EQ(VideoDisplayModes::fromStorageValue(other), VideoDisplayMode::original);
    EXPECT_EQ(VideoDisplayModes::storageValue(VideoDisplayMode::stretch), QStringLiteral("stretch"));
    const AppLocalizationsFr french;
    const AppLocalizationsEn english;
    EXPECT_EQ(VideoDisplayModes::label(french, VideoDisplayMode::original), QStringLiteral("Ratio d'origine"));
    EXPECT_EQ(english.playerDisplayModeChanged(VideoDisplayModes::label(english, VideoDisplayMode::stretch)),
              QStringLiteral("Aspect ratio: Stretch to screen"));
}

TEST(PlayerBackendDecisionPolicy, AlwaysPicksLibmpvHere)
{
    EXPECT_EQ(PlayerBackendDecisionPolicy::decide(true, QStringLiteral("http://p/1.ts"), true),
              (PlayerBackendDecision{AndroidPlayerBackend::libmpv, PlayerBackendDecisionReason::nonAndroid}));
}
