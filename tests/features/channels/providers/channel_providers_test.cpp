// The smart-grouping switch and the channel lists as the views read them, over the repository the
// application registers.
#include "features/channels/providers/channel_providers.h"

#include "features/categories/providers/registered_stores_fixture.h"

namespace {

class ChannelProvidersTest : public RegisteredStoresTest {
protected:
    // The address is made from the name, so channels with different names get different addresses.
    // The column name is quoted because GROUP is an SQL keyword.
    void addChannel(qint64 profile, qint64 playlist, const QString &name, const QString &group)
    {
        execute(QStringLiteral("INSERT INTO channels (profile_id, playlist_id, name, stream_url, \"group\") VALUES (?, ?, ?, ?, ?)"),
                {profile, playlist, name, QStringLiteral("http://s/") + name, group});
    }
    static QStringList namesOf(const ChannelListState &state)
    {
        QStringList names;
        for (const Channel &channel : state.channels())
            names << channel.name;
        // Sorted, so the expectations hold whatever order the list shows its channels in.
        names.sort();
        return names;
    }
    static void settle(const ChannelListState &state)
    {
        // Runs the event loop for up to ten seconds while the list loads. A fatal assertion leaves
        // only this helper, so after a timeout the calling test still goes on to its own checks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isLoading(); }, 10000));
    }
};

} // namespace

TEST_F(ChannelProvidersTest, SmartGroupingIsOnUntilTheStoredSwitchSaysOtherwise)
{
    // This test has stored nothing under the preference yet, so this is the default.
    EXPECT_TRUE(readSmartGroupingPreference());
    EXPECT_TRUE(container->read(smartGroupingEnabledProvider)->value().toBool());
    preferences.setBool(kSmartGroupingPreference, false);
    // The function reads the store on each call and sees the change at once.
    EXPECT_FALSE(readSmartGroupingPreference());
    // The holder took the switch once.
    EXPECT_TRUE(container->read(smartGroupingEnabledProvider)->value().toBool());
}

TEST_F(ChannelProvidersTest, ListsShowTheActiveProfilesChannelsOfTheSelectedGroupAndAnEmptyGroupShowsThemAll)
{
    const qint64 playlist = addPlaylist();
    addChannel(profileId, playlist, QStringLiteral("Sport 1"), QStringLiteral("Sport"));
    addChannel(profileId, playlist, QStringLiteral("Sport 2"), QStringLiteral("Sport"));
    addChannel(profileId, playlist, QStringLiteral("News 1"), QStringLiteral("News"));
    execute(QStringLiteral("INSERT INTO profiles (user_id, name) VALUES ('u1', 'Kids')"));
    // The highest id is that of the row just inserted, as nothing else inserts in between.
    const qint64 kids = count(QStringLiteral("SELECT MAX(id) FROM profiles"));
    execute(QStringLiteral("INSERT INTO playlists (profile_id, name, url, type) VALUES (?, 'Kids', 'http://k/list.m3u', 'M3U')"), {kids});
    const qint64 kidsPlaylist = count(QStringLiteral("SELECT MAX(id) FROM playlists"));
    // Shares the group name of the first profile's channels, so a list filtered by group alone
    // would show it there too.
    addChannel(kids, kidsPlaylist, QStringLiteral("Cartoons"), QStringLiteral("Sport"));

    // One subscription serves the whole test, so each later result must reach it through a change
    // of profile or group.
    ProviderSubscription<ChannelListState> filtered = container->listen(filteredChannelsProvider);
    settle(*filtered.holder());
    EXPECT_TRUE(filtered.holder()->channels().isEmpty()) << "no profile, no channels";

    enter(profileId);
    settle(*filtered.holder());
    EXPECT_EQ(namesOf(*filtered.holder()), (QStringList{QStringLiteral("News 1"), QStringLiteral("Sport 1"), QStringLiteral("Sport 2")}));

    container->read(selectedGroupProvider)->setValue(QStringLiteral("Sport"));
    settle(*filtered.holder());
    EXPECT_EQ(namesOf(*filtered.holder()), (QStringList{QStringLiteral("Sport 1"), QStringLiteral("Sport 2")}));

    // The group is still Sport, and only the profile changes: Sport 1 and Sport 2 must give way to
    // Cartoons.
    enter(kids);
    settle(*filtered.holder());
    EXPECT_EQ(namesOf(*filtered.holder()), QStringList{QStringLiteral("Cartoons")});

    container->read(selectedGroupProvider)->setValue(QString());
    ProviderSubscription<ChannelListState> all = container->listen(channelsProvider);
    settle(*filtered.holder());
    settle(*all.holder());
    EXPECT_EQ(namesOf(*filtered.holder()), QStringList{QStringLiteral("Cartoons")});
    EXPECT_EQ(namesOf(*all.holder()), namesOf(*filtered.holder()));
}
