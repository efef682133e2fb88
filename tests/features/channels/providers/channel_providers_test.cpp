// The smart-grouping switch and the channel lists as the views read them, over the repository the
// application registers.
#include "core/providers/provider_container.h"
#include "di/service_locator.h"
#include "features/channels/providers/channel_providers.h"

#include "features/playlist/data/repository_fixture.h"

#include <QTest>

namespace {

class ChannelProvidersTest : public RepositoryTest {
protected:
    ChannelProvidersTest()
    {
        ::waitFor(serviceLocator().reset());
        serviceLocator().registerSingleton<PlaylistRepository>(std::shared_ptr<PlaylistRepository>(repository.get(), [](PlaylistRepository *) {}));
        serviceLocator().registerSingleton<PreferencesStore>(std::shared_ptr<PreferencesStore>(&preferences, [](PreferencesStore *) {}));
    }
    ~ChannelProvidersTest() override
    {
        container.reset();
        ::waitFor(serviceLocator().reset());
    }

    void addChannel(qint64 playlist, const QString &name, const QString &group)
    {
        execute(QStringLiteral("INSERT INTO channels (profile_id, playlist_id, name, stream_url, \"group\") VALUES (?, ?, ?, ?, ?)"),
                {profileId, playlist, name, QStringLiteral("http://s/") + name, group});
    }
    static QStringList namesOf(const ChannelListState &state)
    {
        QStringList names;
        for (const Channel &channel : state.channels())
            names << channel.name;
        names.sort();
        return names;
    }
    static void settle(const ChannelListState &state)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isLoading(); }, 10000));
    }

    std::unique_ptr<ProviderContainer> container = std::make_unique<ProviderContainer>(clock);
};

} // namespace

TEST_F(ChannelProvidersTest, SmartGroupingIsOnUntilTheStoredSwitchSaysOtherwise)
{
    EXPECT_TRUE(readSmartGroupingPreference());
    EXPECT_TRUE(container->read(smartGroupingEnabledProvider)->value().toBool());
    preferences.setBool(kSmartGroupingPreference, false);
    EXPECT_FALSE(readSmartGroupingPreference());
    // The holder took the switch once.
    EXPECT_TRUE(container->read(smartGroupingEnabledProvider)->value().toBool());
}

TEST_F(ChannelProvidersTest, TheFilteredListFollowsTheSelectedGroupAndAnEmptyGroupShowsEveryChannel)
{
    const qint64 playlist = addPlaylist();
    addChannel(playlist, QStringLiteral("Sport 1"), QStringLiteral("Sport"));
    addChannel(playlist, QStringLiteral("Sport 2"), QStringLiteral("Sport"));
    addChannel(playlist, QStringLiteral("News 1"), QStringLiteral("News"));

    ProviderSubscription<ChannelListState> filtered = container->listen(filteredChannelsProvider);
    settle(*filtered.holder());
    EXPECT_EQ(namesOf(*filtered.holder()).size(), 3);

    container->read(selectedGroupProvider)->setValue(QStringLiteral("Sport"));
    settle(*filtered.holder());
    EXPECT_EQ(namesOf(*filtered.holder()), (QStringList{QStringLiteral("Sport 1"), QStringLiteral("Sport 2")}));

    container->read(selectedGroupProvider)->setValue(QString());
    settle(*filtered.holder());
    EXPECT_EQ(namesOf(*filtered.holder()).size(), 3);

    ProviderSubscription<ChannelListState> all = container->listen(channelsProvider);
    settle(*all.holder());
    EXPECT_EQ(namesOf(*all.holder()), namesOf(*filtered.holder()));
}
