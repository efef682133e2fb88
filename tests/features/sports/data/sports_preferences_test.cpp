/*
 * Checks how per-profile sports settings are written to and read back from an in-memory key-value
 * store. Some tests put raw text under the storage keys to show what reading accepts, others go
 * through the setters to show the size limits. Favourites and channel choices are ordered lists
 * whose oldest entries are dropped first.
 */
#include "features/sports/data/sports_preferences.h"

#include "core/config/storage_keys.h"
#include "core/storage/in_memory_preferences_store.h"

#include <gtest/gtest.h>

namespace {

SportsChannelChoice choiceOf(qint64 playlist, const QString &item)
{
    SportsChannelChoice choice;
    choice.playlist = playlist;
    choice.item = item;
    return choice;
}

QStringList keysOf(const SportsChannelChoices &choices)
{
    QStringList keys;
    for (const auto &entry : choices)
        keys.append(entry.first);
    return keys;
}

class SportsPreferencesTest : public ::testing::Test {
protected:
    // Declared before the preferences, which are built on it; tests also write to it directly to
    // plant malformed values.
    InMemoryPreferencesStore store;
    SportsPreferences preferences{store};
};

} // namespace

TEST_F(SportsPreferencesTest, NothingStoredGivesTheDefaultsPerProfile)
{
    EXPECT_FALSE(preferences.hideScores(1));
    EXPECT_TRUE(preferences.favorites(1).isEmpty());
    EXPECT_TRUE(preferences.channelChoices(1).isEmpty());
    preferences.setHideScores(1, true);
    EXPECT_TRUE(preferences.hideScores(1));
    EXPECT_FALSE(preferences.hideScores(2));
}

TEST_F(SportsPreferencesTest, FavoritesSkipInvalidEntriesAndKeepTheLast60)
{
    // An object where a list is expected reads as no favourites, as does text that is not JSON.
    store.setString(StorageKeys::sportsFavorites(1), R"({"id":"a"})");
    EXPECT_TRUE(preferences.favorites(1).isEmpty());
    // A logo of the wrong type costs only the logo, while the entry "b" without name and sport is
    // skipped whole.
    store.setString(StorageKeys::sportsFavorites(1), R"([{"id":"a","name":"Lens","sport":"football","logoUrl":3},{"id":"b"}])");
    EXPECT_EQ(preferences.favorites(1), (QList<SportsFavorite>{{"a", "Lens", SportKind::football, std::nullopt}}));
    store.setString(StorageKeys::sportsFavorites(1), "not json");
    EXPECT_TRUE(preferences.favorites(1).isEmpty());

    QList<SportsFavorite> many;
    // Ids 0 to 60 make 61 entries, one above the limit, so "0" is dropped and "1" becomes the
    // first.
    for (int i = 0; i < 61; ++i)
        many.append({QString::number(i), QStringLiteral("Team %1").arg(i), SportKind::rugby, QStringLiteral("http://logo/%1").arg(i)});
    preferences.setFavorites(1, many);
    const QList<SportsFavorite> stored = preferences.favorites(1);
    ASSERT_EQ(stored.size(), SportsPreferences::kFavoritesLimit);
    EXPECT_EQ(stored.front().id, "1");
    EXPECT_EQ(stored.back(), many.back());
}

TEST_F(SportsPreferencesTest, ChoicesReadLenientlyInStoredOrder)
{
    store.setString(StorageKeys::sportsChannelChoices(1), "[1]");
    EXPECT_TRUE(preferences.channelChoices(1).isEmpty());
    // A bare number is a legacy channel id. "b" is dropped because its playlist is text, while "c"
    // only loses its numeric item. The keys stay as stored, "z" before "c", not sorted.
    store.setString(StorageKeys::sportsChannelChoices(1),
                    R"({"z":7,"b":{"playlist":"3"},"c":{"playlist":3,"item":12,"group":"Sport","name":"L'\"Équipe\""}})");
    const SportsChannelChoices choices = preferences.channelChoices(1);
    EXPECT_EQ(keysOf(choices), (QStringList{"z", "c"}));
    EXPECT_TRUE(choices[0].second.isLegacy());
    EXPECT_EQ(choices[0].second.legacyChannelId, 7);
    EXPECT_FALSE(choices[1].second.item.has_value());
    EXPECT_EQ(choices[1].second.name, QStringLiteral("L'\"Équipe\""));
}

TEST_F(SportsPreferencesTest, ChoosingMovesAChoiceLastAndDropsTheOldestBeyond40)
{
    store.setString(StorageKeys::sportsChannelChoices(1), R"({"legacy":187})");
    // With the legacy entry these 39 make exactly 40, so nothing is dropped yet.
    for (int i = 0; i < 39; ++i)
        preferences.setChannelChoice(1, QStringLiteral("e%1").arg(i), choiceOf(3, QString::number(i)));
    EXPECT_EQ(preferences.channelChoices(1).size(), 40);
    // The raw text is compared because order matters: sorted keys would put "e0" before "legacy".
    EXPECT_EQ(store.getString(StorageKeys::sportsChannelChoices(1))->left(15), R"({"legacy":187,")");

    // Choosing again for a known event replaces its entry and moves it last, so the count stays at
    // 40.
    preferences.setChannelChoice(1, "e0", choiceOf(3, "again"));
    SportsChannelChoices choices = preferences.channelChoices(1);
    EXPECT_EQ(choices.size(), 40);
    EXPECT_EQ(choices.front().first, "legacy");
    EXPECT_EQ(choices.back().first, "e0");
    EXPECT_EQ(choices.back().second.item, "again");

    // A 41st event pushes out "legacy", now the oldest. "e1" follows because "e0" was moved to the
    // end.
    preferences.setChannelChoice(1, "e39", choiceOf(3, "new"));
    choices = preferences.channelChoices(1);
    EXPECT_EQ(choices.size(), 40);
    EXPECT_EQ(choices.front().first, "e1");

    // An empty choice removes the entry.
    preferences.setChannelChoice(1, "e5", std::nullopt);
    EXPECT_FALSE(keysOf(preferences.channelChoices(1)).contains("e5"));
    EXPECT_EQ(preferences.channelChoices(1).size(), 39);
}

TEST(SportsChannelChoiceTest, ARowIsRememberedByItsSourceAndNameBeforeCleaning)
{
    // The row has a cleaned name, "Sport 1", and an original one; the choice must keep the
    // original, and survive a round trip through JSON.
    const SportsChannelRow row{5, "Sport 1", "Sports", 3, std::nullopt, QStringLiteral("1234"), QStringLiteral("FR| Sport 1 HD")};
    const SportsChannelChoice choice = SportsChannelChoice::of(row);
    EXPECT_EQ(choice.playlist, 3);
    EXPECT_EQ(choice.item, "1234");
    EXPECT_EQ(choice.group, "Sports");
    EXPECT_EQ(choice.name, "FR| Sport 1 HD");
    EXPECT_EQ(SportsChannelChoice::fromJson(choice.toJson()), choice);
}
