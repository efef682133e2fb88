/*
 * Checks the plain channel queries: pages with filters and sorting, counts, the list of groups,
 * and lookups by id, group or raw name. One source with five channels is enough for most tests,
 * and its group names include padding and "Uncategorized" on purpose. Tests that need to see where
 * a profile ends add a second one with a channel of its own, then compare results with and without
 * the profile given.
 */
#include "features/playlist/data/queries/catalog_row_conversions.h"
#include "features/playlist/data/queries/live_channel_queries.h"
#include "features/playlist/data/xtream/xtream_catalog.h"

#include "features/playlist/data/queries/catalog_fixture.h"

namespace {

class LiveChannelQueriesTest : public CatalogTest {
protected:
    LiveChannelQueriesTest()
    {
        playlistId = addPlaylist();
        // "Uncategorized" is stored before "Sports", so putting it last in the group list takes a
        // deliberate move.
        lives(playlistId, {{QStringLiteral("TF1"), QStringLiteral("News")},
                           {QStringLiteral("Arte"), QStringLiteral(" Kids ")},
                           {QStringLiteral("Zed"), QStringLiteral("Uncategorized")},
                           {QStringLiteral("beIN"), QStringLiteral("Sports")},
                           {QStringLiteral("Canal+ Sport"), QStringLiteral("Sports")}});
    }

    QList<Channel> page(LiveChannelPageRequest request)
    {
        request.profileId = profileId;
        return wait(repository->getLiveChannelsPaginated(std::move(request)));
    }

    // A channel of a second profile of the same account.
    void otherProfileChannel(const QString &name, const QString &group)
    {
        // The profile has to exist before its playlist, and the playlist before its channel, since
        // each insert needs the id of the one before.
        const qint64 other = ::waitFor(db->write([](DbSession &s) {
            return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kid")));
        }));
        // Capturing by reference works because the wait below ends before these locals go out of
        // scope.
        auto otherPlaylist = [&](DbSession &s) {
            return s.insert(PlaylistsCompanion::insert(other, QStringLiteral("S"), QStringLiteral("u"), QStringLiteral("M3U")));
        };
        const qint64 kidPlaylist = ::waitFor(db->write(otherPlaylist));
        ::waitFor(db->write([&](DbSession &s) {
            ChannelsCompanion values = ChannelsCompanion::insert(other, kidPlaylist, name, QStringLiteral("u"));
            values.group = group;
            return s.insert(values);
        }));
    }

    qint64 playlistId = 0;
};

} // namespace

TEST(CatalogRowConversionsTest, GroupListsAreTrimmedWithoutBlanksOrRepeats)
{
    // Repeats are compared after trimming, so " News " counts as a second "News", and the null
    // text is dropped as blank.
    EXPECT_EQ(CatalogRowConversions::normalizeLiveTvGroupsIn({QStringLiteral("News"), QStringLiteral(" News "), QString(), QStringLiteral("Sports")}),
              (QStringList{QStringLiteral("News"), QStringLiteral("Sports")}));
    EXPECT_TRUE(CatalogRowConversions::normalizeLiveTvGroupsIn({}).isEmpty());
    ChannelRecord row;
    row.name = QStringLiteral("A");
    row.duration = 100;
    const Channel channel = CatalogRowConversions::channelFromDb(row);
    EXPECT_EQ(channel.itemType, "CHANNEL");
    // A missing original name stays null and is not filled from the name.
    EXPECT_TRUE(channel.originalName.isNull());
}

TEST_F(LiveChannelQueriesTest, PlainPagesFilterSortAndPage)
{
    // Case matters in this order, so "Zed" comes before "beIN".
    EXPECT_EQ(namesOf(page({.limit = -1, .sort = ChannelSortOption::alphabetical})),
              (QStringList{"Arte", "Canal+ Sport", "TF1", "Zed", "beIN"}));
    EXPECT_EQ(namesOf(page({.limit = 2, .offset = 1, .sort = ChannelSortOption::original})), (QStringList{"Arte", "Zed"}));
    // None of these channels has a rating, and the order falls back to the newest first.
    EXPECT_EQ(namesOf(page({.limit = -1, .sort = ChannelSortOption::rating})), (QStringList{"Canal+ Sport", "beIN", "Zed", "Arte", "TF1"}));
    EXPECT_EQ(namesOf(page({.hiddenGroups = {"Sports"}, .limit = -1})), (QStringList{"TF1", "Arte", "Zed"}));
    // The normalised groups list wins over the group; a list of blanks lets the group apply.
    EXPECT_EQ(namesOf(page({.limit = -1, .group = "News", .groupsIn = {" Sports", "Sports "}})), (QStringList{"beIN", "Canal+ Sport"}));
    EXPECT_EQ(namesOf(page({.limit = -1, .group = "News", .groupsIn = {"  "}})), (QStringList{"TF1"}));
    // A blank search goes to the text search, which finds nothing for it.
    EXPECT_TRUE(page({.limit = -1, .search = " "}).isEmpty());
}

TEST_F(LiveChannelQueriesTest, CountsSpanProfilesAndTakeSearchTextLiterally)
{
    // This name contains a real percent sign, so the checks below can tell a literal match from a
    // wildcard.
    otherProfileChannel(QStringLiteral("100% Kids"), QString());
    EXPECT_EQ(wait(repository->getLiveChannelsCount({}, {}, {}, profileId, {})), 5);
    // A profile id of 0 counts across all profiles: five channels here and one in the other.
    EXPECT_EQ(wait(repository->getLiveChannelsCount({}, {}, {}, 0, {})), 6);
    // The count looks at names only. The channel "beIN" is in the group "Sports" but is not
    // counted.
    EXPECT_EQ(wait(repository->getLiveChannelsCount({}, {}, {}, profileId, QStringLiteral("sport"))), 1);
    EXPECT_EQ(wait(repository->getLiveChannelsCount({QStringLiteral("Sports")}, {}, {}, profileId, {})), 3);
    EXPECT_EQ(wait(repository->getLiveChannelsCount({}, {}, {}, 0, QStringLiteral("0%"))), 1);
    // Used as a wildcard, this would count all six channels, not the one that contains the sign.
    EXPECT_EQ(wait(repository->getLiveChannelsCount({}, {}, {}, 0, QStringLiteral("%"))), 1);
    EXPECT_EQ(wait(repository->getLiveChannelsCount({}, {}, {}, 0, QStringLiteral("_"))), 0);
}

TEST_F(LiveChannelQueriesTest, GroupsComeInFirstAppearanceWithUncategorizedLast)
{
    // The padding of " Kids " is kept, because the list shows group names as stored.
    EXPECT_EQ(wait(repository->getAllGroups(profileId)), (QStringList{"News", " Kids ", "Sports", "Uncategorized"}));
    EXPECT_EQ(LiveChannelQueries::moveUncategorizedGroupToEnd({"Uncategorized"}), QStringList{"Uncategorized"});
    // The name is recognised whatever its case and padding. Both forms move to the end, keep their
    // spelling and stay in their order.
    EXPECT_EQ(LiveChannelQueries::moveUncategorizedGroupToEnd({" uncategorized ", "A", "Uncategorized", "B"}),
              (QStringList{"A", "B", " uncategorized ", "Uncategorized"}));

    // This source has categories in memory but no channels stored.
    const qint64 portal = addPlaylist(QStringLiteral("XTREAM"), QStringLiteral("http://portal.test"));
    repository->xtream().context().liveCategories.put(
        portal, XtreamCategoryList::from({{7, QStringLiteral("Movies 24/7")}, {3, QStringLiteral("Sports")}, {9, QStringLiteral("Docs")}}));
    // The portal's categories come first, in its own order and not by id, even "Docs", which has
    // no channel. "Sports" is also a stored group and is listed once.
    EXPECT_EQ(wait(repository->getAllGroups(profileId)), (QStringList{"Movies 24/7", "Sports", "Docs", "News", " Kids ", "Uncategorized"}));
}

TEST_F(LiveChannelQueriesTest, LookupsAndRawNames)
{
    // The group is asked for with its padding, exactly as stored. Without a match, front() would
    // have no row to read.
    const qint64 arte = page({.limit = -1, .group = " Kids "}).front().id;
    EXPECT_EQ(wait(repository->getChannelById(arte))->name, "Arte");
    EXPECT_FALSE(wait(repository->getChannelById(99999)));
    EXPECT_EQ(wait(repository->getChannelsByGroup(QStringLiteral("Sports"))).size(), 2);
    EXPECT_EQ(wait(repository->getChannelsPaginated()).size(), 5);
    EXPECT_TRUE(wait(repository->hasAnyLiveChannels(profileId)));
    EXPECT_FALSE(wait(repository->hasAnyLiveChannels(profileId + 1)));
    // Only one of the two Sports channels gets an original name, so the other has to fall back to
    // its display name.
    execute(QStringLiteral("UPDATE channels SET original_name = 'BEIN SPORTS 1 FHD' WHERE name = 'beIN'"));
    const QHash<QString, QStringList> raw = wait(repository->getLiveChannelRawNamesByGroup({QStringLiteral("Sports"), QStringLiteral("Void")}, profileId));
    // "Void" has no channels and gets no entry, rather than an empty list.
    EXPECT_EQ(raw.size(), 1);
    EXPECT_EQ(raw.value(QStringLiteral("Sports")), (QStringList{"BEIN SPORTS 1 FHD", "Canal+ Sport"}));
    // No groups requested means no names, not the names of all groups.
    EXPECT_TRUE(wait(repository->getLiveChannelRawNamesByGroup({}, profileId)).isEmpty());

    // Given the profile, the newest rows and the rows of a group stay in it.
    otherProfileChannel(QStringLiteral("Kids Sport"), QStringLiteral("Sports"));
    // Without a profile the group covers both profiles: 2 + 1 = 3.
    EXPECT_EQ(wait(repository->getChannelsByGroup(QStringLiteral("Sports"))).size(), 3);
    EXPECT_EQ(wait(repository->getChannelsByGroup(QStringLiteral("Sports"), profileId)).size(), 2);
    EXPECT_EQ(wait(repository->getChannelsPaginated()).size(), 6);
    const QList<Channel> recent = wait(repository->getChannelsPaginated(profileId));
    EXPECT_EQ(recent.size(), 5);
    // The size alone could hide a swapped row, so the other profile's channel is also looked for
    // by name.
    EXPECT_TRUE(std::none_of(recent.cbegin(), recent.cend(), [](const Channel &channel) { return channel.name == QLatin1String("Kids Sport"); }));
}
