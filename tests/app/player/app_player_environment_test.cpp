// The application's player environment over the registered live TV holders: leaving the player makes
// the recently watched channels read the history again.
#include "app/player/app_player_environment.h"

#include "features/tv/providers/live_tv_providers_fixture.h"

namespace {

class PlayerEnvironmentTest : public LiveTvProvidersTest {};

} // namespace

TEST_F(PlayerEnvironmentTest, RecentChannelsReloadListsTheChannelJustWatched)
{
    const qint64 playlist = addPlaylist();
    addLiveRows(playlist, {{QStringLiteral("Arte"), QStringLiteral("Culture")}, {QStringLiteral("TF1"), QStringLiteral("News")}});
    enter(profileId);
    const auto recent = container->listen(recentlyViewedChannelsProvider);
    ::waitFor(recent->current().task());
    EXPECT_EQ(recent->count(), 0);

    // The player recorded the channel it played; the strip still shows what it read before.
    history.ids = {QStringLiteral("Arte")};
    AppPlayerEnvironment environment(*container, preferences, true);
    environment.reloadRecentChannels();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recent.holder() && !recent->isLoading() && recent->count() == 1; }, 10000));
    EXPECT_EQ(recent->channels().front().name, QStringLiteral("Arte"));
    EXPECT_EQ(history.asked.size(), 2);
}
