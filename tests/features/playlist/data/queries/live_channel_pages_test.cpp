/*
 * Checks the live channel pages that join equal channels, either by name and group, by name across
 * several groups, or by merging versions from all sources. The fixture stores ten channels in
 * three sources, and the tests read them through page and total, which fill in the profile and
 * wait for the repository. Later tests write while merged pages are in use: a channel or a hidden
 * entry added between two requests has to show in the next page. Expected names depend on the
 * order in which the constructor stores its rows.
 */
#include "features/playlist/data/queries/catalog_fixture.h"

#include <QSet>

namespace {

// Three sources that carry the same channels under other names, qualities and groups.
class LiveChannelPagesTest : public CatalogTest {
protected:
    LiveChannelPagesTest()
    {
        a = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://a.test/list.m3u"));
        b = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://b.test/list.m3u"));
        c = addPlaylist(QStringLiteral("M3U"), QStringLiteral("http://c.test/list.m3u"));
        // This is the first channel stored, and tests refer to other rows by their distance from
        // its id.
        tf1 = live(a, {.name = "TF1 HD", .group = "News", .epgChannelId = "tf1.fr"});
        live(a, {.name = "France 2", .group = "News", .epgChannelId = "france2.fr"});
        live(a, {.name = "Arte", .group = "Culture"});
        live(a, {.name = "beIN Sports 1", .group = "Sports", .tvgId = "bein1.qa", .catchupType = "xc"});
        // Only this version is a favorite, so a merged entry has to gather the flag from all its
        // versions.
        live(b, {.name = "TF1", .group = "News", .epgChannelId = "tf1.fr", .favorite = true});
        live(b, {.name = "France 2 FHD", .group = "News", .epgChannelId = "france2.fr"});
        live(b, {.name = "Arte HD", .group = "Culture"});
        live(b, {.name = "Eurosport 1", .group = "Sports", .catchupDays = 3});
        live(c, {.name = "TF1 4K", .group = "Premium", .epgChannelId = "tf1.fr"});
        live(c, {.name = "beIN SPORTS 1 (FR)", .group = "Sports", .tvgId = "bein1.qa"});
    }

    // The request is taken by value, so setting the profile here does not change the one a test
    // keeps and reuses.
    QList<AggregatedChannel> page(AggregatedLiveRequest request)
    {
        request.profileId = profileId;
        return wait(repository->getAggregatedLiveChannelsPaginated(std::move(request)));
    }
    qint64 total(AggregatedLiveRequest request)
    {
        request.profileId = profileId;
        return wait(repository->getAggregatedLiveChannelsCount(std::move(request)));
    }

    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;
    qint64 tf1 = 0;
};

} // namespace

TEST_F(LiveChannelPagesTest, MergedPagesShowOneRowPerChannelWithItsVersions)
{
    // Ten rows become five entries, and the versions add up again: 2 + 2 + 1 + 2 + 3 = 10.
    const QList<AggregatedChannel> merged = page({.limit = 30, .mergeChannelVersions = true, .sort = ChannelSortOption::alphabetical});
    EXPECT_EQ(namesOf(merged), (QStringList{"Arte", "beIN Sports 1", "Eurosport 1", "France 2", "TF1"}));
    QList<qint64> counts;
    for (const AggregatedChannel &entry : merged)
        counts.append(entry.count);
    EXPECT_EQ(counts, (QList<qint64>{2, 2, 1, 2, 3}));
    const AggregatedChannel &tf1Entry = merged.last();
    // The entry is named "TF1", but its id, stream and source come from the first stored version,
    // "TF1 HD".
    EXPECT_EQ(tf1Entry.firstChannelId, tf1);
    EXPECT_EQ(tf1Entry.group, "News");
    EXPECT_TRUE(tf1Entry.isFavorite);
    EXPECT_EQ(tf1Entry.streamUrl, QStringLiteral("http://provider.test/%1/TF1 HD.ts").arg(a));
    EXPECT_EQ(tf1Entry.playlistId, a);
    // Catch-up is set on one of the two beIN versions, which is enough for the entry.
    EXPECT_TRUE(merged[1].hasCatchup);
    EXPECT_TRUE(merged[1].hasReplayAvailable);
    EXPECT_EQ(total({.mergeChannelVersions = true}), 5);

    QStringList versions = namesOf(wait(repository->getMergedChannelVersions({}, profileId, tf1Entry.firstChannelId)));
    EXPECT_EQ(versions, (QStringList{"TF1 HD", "TF1", "TF1 4K"}));
    // A row outside the index (its group hidden) still finds the versions it merges with.
    versions = namesOf(wait(repository->getMergedChannelVersions({QStringLiteral("News")}, profileId, tf1)));
    EXPECT_EQ(versions, QStringList{"TF1 4K"});
    // An unknown id gives an empty list, not an error.
    EXPECT_TRUE(wait(repository->getMergedChannelVersions({}, profileId, 99999)).isEmpty());
}

TEST_F(LiveChannelPagesTest, AggregatedPagesGroupByNameAndGroupOrAcrossAMergedCategory)
{
    // No two rows share both name and group, so without merging nothing is joined.
    EXPECT_EQ(total({}), 10);
    const QList<AggregatedChannel> sports = page({.group = "Sports", .sort = ChannelSortOption::alphabetical});
    // This order ignores case: "beIN" comes before "Eurosport".
    EXPECT_EQ(namesOf(sports), (QStringList{"beIN Sports 1", "beIN SPORTS 1 (FR)", "Eurosport 1"}));
    // This channel has a number of catch-up days but no catch-up type, and the days alone set both
    // flags.
    EXPECT_TRUE(sports[2].hasCatchup);
    EXPECT_TRUE(sports[2].hasReplayAvailable);
    EXPECT_FALSE(page({.group = "Culture"}).front().hasCatchup);

    // The same name now exists in News and in Premium. With both groups requested, the two rows
    // become one entry that keeps the group of the first.
    live(b, {.name = "TF1 HD", .group = "Premium"});
    const QList<AggregatedChannel> category = page({.groupsIn = {"News", " Premium"}, .sort = ChannelSortOption::alphabetical});
    EXPECT_EQ(namesOf(category), (QStringList{"France 2", "France 2 FHD", "TF1", "TF1 4K", "TF1 HD"}));
    EXPECT_EQ(category.last().count, 2);
    EXPECT_EQ(category.last().group, "News");
    // Six rows lie in the two groups, and the two named "TF1 HD" count as one.
    EXPECT_EQ(total({.groupsIn = {"News", "Premium"}}), 5);
    EXPECT_TRUE(page({.limit = 0, .mergeChannelVersions = true}).isEmpty());
    EXPECT_TRUE(page({.mergeChannelVersions = true, .offset = 50}).isEmpty());
}

TEST_F(LiveChannelPagesTest, GroupOrderPagesFollowTheUsersOrderThenSourceOrder)
{
    // Listed groups come first, in the given order. The others follow as the sources introduce
    // them, News before Premium, and the sort option applies inside each group.
    EXPECT_EQ(namesOf(page({.orderedGroups = QStringList{"Sports", "Culture"}, .sort = ChannelSortOption::alphabetical})),
              (QStringList{"beIN Sports 1", "beIN SPORTS 1 (FR)", "Eurosport 1", "Arte", "Arte HD", "France 2", "France 2 FHD", "TF1",
                           "TF1 HD", "TF1 4K"}));
    // A list with only blanks orders nothing, so the page starts with News, the first group of the
    // first source.
    EXPECT_EQ(namesOf(page({.limit = 3, .orderedGroups = QStringList{"  "}, .sort = ChannelSortOption::original})),
              (QStringList{"TF1 HD", "France 2", "TF1"}));
    EXPECT_TRUE(page({.limit = 0, .orderedGroups = QStringList{"Sports"}}).isEmpty());
    const QList<AggregatedChannel> merged =
        page({.mergeChannelVersions = true, .orderedGroups = QStringList{"Premium", "Sports"}, .sort = ChannelSortOption::alphabetical});
    // A merged channel appears once, under the first listed group that holds a version of it, so
    // TF1 leads through its Premium row. France 2 precedes Arte because News was stored before
    // Culture.
    EXPECT_EQ(namesOf(merged), (QStringList{"TF1", "beIN Sports 1", "Eurosport 1", "France 2", "Arte"}));
    // "TF1 4K" is the ninth channel stored, eight ids after the first, and the entry now points to
    // it.
    EXPECT_EQ(merged.front().firstChannelId, tf1 + 8);
    EXPECT_EQ(merged.front().programmeChannelId, std::nullopt);
}

TEST_F(LiveChannelPagesTest, HiddenChannelsAreKeptOutOrShownAlone)
{
    hide(QStringLiteral("TF1"), QStringLiteral("News"));
    // The plain list hides the one row of that group and name; a merged category hides the name in any of its groups.
    QStringList names = namesOf(page({.applyHiddenChannelFilter = true, .group = "News"}));
    EXPECT_EQ(names, (QStringList{"TF1 HD", "France 2", "France 2 FHD"}));
    names = namesOf(page({.applyHiddenChannelFilter = true, .showHiddenChannels = true}));
    EXPECT_EQ(names, QStringList{"TF1"});
    // Asking for hidden channels has no effect unless the filter is applied too, so a visible
    // channel comes back.
    EXPECT_EQ(namesOf(page({.showHiddenChannels = true, .group = "Premium"})), QStringList{"TF1 4K"});
    // The two groups hold five different names, and one of them is hidden.
    EXPECT_EQ(total({.applyHiddenChannelFilter = true, .groupsIn = {"News", "Premium"}}), 4);

    // Merged, a hidden name hides the channel in every group.
    names = namesOf(page({.mergeChannelVersions = true, .applyHiddenChannelFilter = true, .sort = ChannelSortOption::alphabetical}));
    EXPECT_EQ(names, (QStringList{"Arte", "beIN Sports 1", "Eurosport 1", "France 2"}));
    names = namesOf(page({.mergeChannelVersions = true, .applyHiddenChannelFilter = true, .showHiddenChannels = true}));
    EXPECT_EQ(names, QStringList{"TF1"});
}

TEST_F(LiveChannelPagesTest, MergedScopesAreReusedUntilChannelsOrHiddenChannelsChange)
{
    const AggregatedLiveRequest merged{.mergeChannelVersions = true, .applyHiddenChannelFilter = true};
    // Read after the constructor has stored its rows, so a later rise can only come from this
    // test's own writes.
    const qint64 before = repository->writeRevisions().liveMergeInput();
    EXPECT_EQ(page(merged).size(), 5);
    // The same request twice must give the same page, whether or not its scope is reused.
    EXPECT_EQ(page(merged).size(), 5);
    hide(QStringLiteral("Arte"), QStringLiteral("Culture"));
    EXPECT_EQ(page(merged).size(), 4);
    EXPECT_GT(repository->writeRevisions().liveMergeInput(), before);
    // Arte stays hidden, so the new channel brings the four entries back to five.
    live(c, {.name = "Nova", .group = "News"});
    EXPECT_EQ(page(merged).size(), 5);
}

TEST_F(LiveChannelPagesTest, AMergedPageHoldsTheWritesQueuedBeforeIt)
{
    const AggregatedLiveRequest merged{.limit = 60, .mergeChannelVersions = true};
    // This first page prepares the merged scope that the queued write then makes outdated.
    EXPECT_EQ(page(merged).size(), 5);
    // Queued and not awaited: the cached scope must not serve the page asked for right after it.
    QCoro::Task<qint64> queued = db->write([this](DbSession &s) {
        return s.insert(ChannelsCompanion::insert(profileId, c, QStringLiteral("Nova"), QStringLiteral("http://c.test/nova.ts")));
    });
    EXPECT_TRUE(namesOf(page(merged)).contains(QStringLiteral("Nova")));
    ::waitFor(std::move(queued));
}
