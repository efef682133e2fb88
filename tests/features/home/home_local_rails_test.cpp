#include "features/home/data/home_local_rails.h"

#include "features/history/history_catalog_fixture.h"

namespace {

class HomeLocalRailsTest : public HistoryCatalogTest {
protected:
    static QStringList names(const QList<Channel> &channels)
    {
        QStringList list;
        for (const Channel &channel : channels)
            list.append(channel.name);
        return list;
    }

    HomeLocalRails rails{*db};
};

} // namespace

TEST_F(HomeLocalRailsTest, RecentListsHoldTheNewest20OutsideTheHiddenCategories)
{
    for (int i = 0; i < 22; ++i) {
        ChannelsCompanion row = ChannelsCompanion::insert(profileId, playlistId, QStringLiteral("Channel %1").arg(i),
                                                          QStringLiteral("http://live.test/%1.ts").arg(i));
        row.group = i == 21 ? QStringLiteral("Adult") : QStringLiteral("News");
        insert(row);
        addMovie(QStringLiteral("Film %1").arg(i), QStringLiteral("http://vod.test/%1.mkv").arg(i));
    }
    const QList<Channel> channels = ::waitFor(rails.recentChannels(profileId, {QStringLiteral("Adult")}));
    ASSERT_EQ(channels.size(), HomeLocalRails::kRecentListLimit);
    EXPECT_EQ(names(channels).mid(0, 2), (QStringList{"Channel 20", "Channel 19"})) << "newest first, the hidden one left out";
    EXPECT_TRUE(channels.front().isLive());
    const QList<Channel> movies = ::waitFor(rails.recentMovies(profileId, {}));
    ASSERT_EQ(movies.size(), HomeLocalRails::kRecentListLimit);
    EXPECT_EQ(movies.front().name, QStringLiteral("Film 21"));
}
