// The sports settings the hub shows follow the active profile over the real profile store: each
// profile sees and changes only its own, from the moment it is entered.
#include "features/sports/providers/sports_profile_settings.h"

#include "features/categories/providers/registered_stores_fixture.h"

namespace {

SportsParticipant participant(const QString &id)
{
    SportsParticipant p;
    p.id = id;
    p.name = id.toUpper();
    return p;
}

} // namespace

// One settings object is kept through both switches, and its answers are compared with the
// store's, so the test covers what is shown as well as what is saved and under which profile.
TEST_F(RegisteredStoresTest, SportsSettingsShowAtOnceAndAreKeptPerProfile)
{
    auto job = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); };
    const qint64 kids = ::waitFor(db->write(std::move(job)));
    // The settings object and the test share this store, which lets the test write behind the
    // object's back and read what it saved.
    SportsPreferences store(preferences);
    enter(profileId);
    SportsProfileSettings settings(store, *container);
    ASSERT_EQ(settings.profileId(), profileId);
    settings.toggleHideScores();
    settings.toggleFavorite(participant("lens"), SportKind::football);
    settings.toggleFavorite(participant("lille"), SportKind::football);
    EXPECT_TRUE(settings.hideScores());
    EXPECT_TRUE(settings.follows("lens"));
    settings.choose("e1", SportsChannelRow{5, "Sport 1", "Sports", 3, std::nullopt, QStringLiteral("55"), std::nullopt});

    // The store now holds two favourites with the id "lens", one for rugby and one for football,
    // besides "lille". Written past the settings object, they show up as a count of 3 once the
    // profile is entered again.
    store.setFavorites(profileId, {SportsFavorite::of(participant("lens"), SportKind::rugby), store.favorites(profileId).front(),
                                   store.favorites(profileId).back()});
    enter(kids);
    EXPECT_EQ(settings.profileId(), kids);
    EXPECT_FALSE(settings.hideScores());
    EXPECT_TRUE(settings.favorites().isEmpty());
    settings.toggleHideScores();
    EXPECT_TRUE(store.hideScores(kids));

    enter(profileId);
    EXPECT_TRUE(settings.hideScores());
    EXPECT_EQ(settings.favorites().size(), 3);
    EXPECT_EQ(settings.channelChoices().size(), 1);
    // This turns the first profile's flag off again; the second profile's flag, turned on above,
    // has to stay on.
    settings.toggleHideScores();
    EXPECT_TRUE(store.hideScores(kids)) << "a change after the switch back is the first profile's only";

    // Toggling by the football entry removes both "lens" favourites, so the id decides and not the
    // sport: 3 entries become 1.
    settings.toggleFavorite(participant("lens"), SportKind::football);
    ASSERT_EQ(settings.favorites().size(), 1);
    EXPECT_EQ(settings.favorites().front().id, "lille");
    EXPECT_EQ(store.favorites(profileId), settings.favorites());
    // Choosing no channel deletes the event's entry instead of keeping an empty one.
    settings.choose("e1", std::nullopt);
    EXPECT_TRUE(store.channelChoices(profileId).isEmpty());
}
