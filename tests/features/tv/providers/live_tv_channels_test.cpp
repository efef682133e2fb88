// The paged live channel list over a real database: pages and counts of a big group, merged versions,
// hidden channels and groups per profile, the total on "All", the search debounce, the saved group
// order across a re-sync, and Xtream categories loaded on demand from a loopback portal within their budget or after it.
#include "features/tv/providers/live_tv_providers_fixture.h"

#include "features/categories/providers/hidden_categories_providers.h"
#include "features/playlist/data/xtream_fake_portal.h"
#include "features/playlist/providers/playlist_rows_follower.h"

#include "unreachable_portal.h"

#include <QScopeGuard>

using namespace std::chrono_literals;

namespace {

// Builds rows with six-digit, zero-padded numbers, so that sorting by text and by number agree. A
// group "Big" with count 2 and first 5 gives "Big 000005" and "Big 000006".
QList<std::pair<QString, QString>> numbered(const QString &group, int count, int first = 0)
{
    QList<std::pair<QString, QString>> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("%1 %2").arg(group).arg(first + i, 6, 10, QLatin1Char('0')), group});
    return rows;
}

} // namespace

// A full page shows only that more may follow, so the total stays at -1 and no count query runs.
// Counting waits for a page that comes back short.
TEST_F(LiveTvProvidersTest, AGroupOfAHundredThousandChannelsPagesByThirtyWithoutCountingFullPages)
{
    const qint64 playlist = addPlaylist();
    addLiveRows(playlist, numbered(QStringLiteral("Big"), 100000));
    addLiveRows(playlist, numbered(QStringLiteral("Small"), 45));
    enter(profileId);
    set(selectedLiveTvGroupProvider, QStringLiteral("Big"));

    LiveTvChannelsNotifier &list = channels();
    ASSERT_EQ(list.itemCount(), 30);
    EXPECT_TRUE(list.hasMore());
    EXPECT_EQ(list.totalCount(), -1);
    list.loadMore();
    settle();
    list.loadMore();
    settle();
    // The first page and two more make 3 x 30 = 90 rows, numbered 000000 to 000089.
    ASSERT_EQ(list.itemCount(), 90);
    const QStringList shown = names();
    EXPECT_EQ(shown.front(), QStringLiteral("Big 000000"));
    EXPECT_EQ(shown.at(89), QStringLiteral("Big 000089"));
    // Ninety distinct names prove that the pages do not overlap.
    EXPECT_EQ(QSet<QString>(shown.begin(), shown.end()).size(), 90);
    EXPECT_EQ(catalog.counts, 0);

    // A short last page counts the group and ends the list.
    set(selectedLiveTvGroupProvider, QStringLiteral("Small"));
    channels().loadMore();
    settle();
    // 45 rows are one full page of 30 and a short one of 15, which ends the list.
    EXPECT_EQ(channels().itemCount(), 45);
    EXPECT_FALSE(channels().hasMore());
    EXPECT_EQ(channels().totalCount(), 45);

    const auto total = container->listen(liveTvTotalChannelCountProvider);
    ::waitFor(total->current().task());
    // The total spans both groups, 100000 + 45, whichever group is selected.
    EXPECT_EQ(total->value(), 100045);
}

// The two Nova rows share a guide id and differ only in source and quality suffix. With grouping
// on they become one entry under the first row's name; with it off each row stands alone.
TEST_F(LiveTvProvidersTest, VersionsOfOneChannelFromTwoSourcesShowAsOneEntryWithBothRows)
{
    const qint64 first = addPlaylist();
    const qint64 second = addPlaylist();
    addLiveRows(first, {{QStringLiteral("Nova HD"), QStringLiteral("News")}}, 0, QStringLiteral("nova.zz"));
    addLiveRows(second, {{QStringLiteral("Nova FHD"), QStringLiteral("News")}}, 0, QStringLiteral("nova.zz"));
    addLiveRows(second, {{QStringLiteral("Other"), QStringLiteral("News")}});
    enter(profileId);

    struct Case {
        bool smartGrouping;
        QStringList names;
    };
    // The last row has no guide id and a name of its own, so it stays separate in both modes.
    for (const Case &c : {Case{true, {QStringLiteral("Nova HD"), QStringLiteral("Other")}},
                          Case{false, {QStringLiteral("Nova HD"), QStringLiteral("Nova FHD"), QStringLiteral("Other")}}}) {
        SCOPED_TRACE(c.smartGrouping);
        set(smartGroupingEnabledProvider, c.smartGrouping);
        channels().onFilterChanged(false);
        settle();
        EXPECT_EQ(names(), c.names);
    }
    set(smartGroupingEnabledProvider, true);
    channels().onFilterChanged(false);
    settle();
    ASSERT_FALSE(channels().items().isEmpty());
    // The merged entry keeps both rows and does not drop the second as a duplicate.
    EXPECT_EQ(channels().items().front().count, 2);
}

// The active profile owns four rows, two of them versions of Nova, and another profile owns one.
// Switching grouping forces a fresh count each time, so every number below comes from a new
// computation.
TEST_F(LiveTvProvidersTest, TheTotalOnAllCountsEveryLiveChannelOfTheProfileMergedAsTheListMergesThem)
{
    const qint64 first = addPlaylist();
    const qint64 second = addPlaylist();
    addLiveRows(first, {{QStringLiteral("Nova HD"), QStringLiteral("News")}}, 0, QStringLiteral("nova.zz"));
    addLiveRows(second, {{QStringLiteral("Nova FHD"), QStringLiteral("News")}}, 0, QStringLiteral("nova.zz"));
    addLiveRows(first, {{QStringLiteral("TF1"), QStringLiteral("News")}, {QStringLiteral("Eurosport"), QStringLiteral("Sport")}});
    const qint64 kids = ::waitFor(db->write([](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); }));
    const qint64 kidsPlaylist = ::waitFor(db->write([kids](DbSession &s) {
        return s.insert(PlaylistsCompanion::insert(kids, QStringLiteral("Kids source"), QStringLiteral("http://provider.test/kids.m3u"), QStringLiteral("M3U")));
    }));
    // The owner is passed explicitly, since without it the fixture writes the rows for its default
    // profile.
    addLiveRows(kidsPlaylist, {{QStringLiteral("Cartoons"), QStringLiteral("Kids")}}, kids);

    // No profile yet: no number, though the database holds channels.
    const auto total = container->listen(liveTvTotalChannelCountProvider);
    // A change during the wait replaces the running computation. The loop waits again until the
    // one it awaited is still the current one, so the value returned belongs to the latest inputs
    // and not to an outdated run.
    const auto settled = [&total] {
        SharedTask<> computing;
        do {
            computing = total->current();
            ::waitFor(computing.task());
        } while (!computing.isSame(total->current()));
        return total->value();
    };
    EXPECT_EQ(settled(), std::nullopt);

    // Counted after a channel was hidden, it still counts.
    enter(profileId);
    set(smartGroupingEnabledProvider, true);
    // The two Nova rows are merged into the first entry, which puts TF1 at index 1. The next check
    // guards that assumption.
    const AggregatedChannel tf1 = channels().items().at(1);
    ASSERT_EQ(tf1.name, QStringLiteral("TF1"));
    ::waitFor(container->read(hiddenLiveTvChannelsProvider)->hideChannel(tf1));
    set(smartGroupingEnabledProvider, false);
    // Two Nova rows, the hidden TF1 and Eurosport make 4. The other profile's row is not among
    // them.
    EXPECT_EQ(settled(), 4);
    set(smartGroupingEnabledProvider, true);
    // The same rows with Nova merged make 3.
    EXPECT_EQ(settled(), 3);

    // A failed count shows no number rather than a stale one.
    catalog.failCounts = true;
    set(smartGroupingEnabledProvider, false);
    EXPECT_EQ(settled(), std::nullopt);
    catalog.failCounts = false;
    enter(kids);
    // Entering the other profile recounts for its single row, after the failure has been switched
    // off.
    EXPECT_EQ(settled(), 1);
}

// Both profiles own a TF1 in News and a Eurosport in Sport. Anything hidden by name without regard
// to the profile would therefore show up as a missing row in the second one.
TEST_F(LiveTvProvidersTest, HiddenChannelsAndGroupsAreThoseOfTheActiveProfile)
{
    const qint64 playlist = addPlaylist();
    addLiveRows(playlist, {{QStringLiteral("TF1"), QStringLiteral("News")},
                           {QStringLiteral("France 2"), QStringLiteral("News")},
                           {QStringLiteral("Eurosport"), QStringLiteral("Sport")}});
    const auto insertKids = [](DbSession &s) { return s.insert(ProfilesCompanion::insert(QStringLiteral("u1"), QStringLiteral("Kids"))); };
    const qint64 kids = ::waitFor(db->write(insertKids));
    const qint64 kidsPlaylist = ::waitFor(db->write([kids](DbSession &s) {
        return s.insert(PlaylistsCompanion::insert(kids, QStringLiteral("Kids source"), QStringLiteral("http://provider.test/kids.m3u"), QStringLiteral("M3U")));
    }));
    addLiveRows(kidsPlaylist, {{QStringLiteral("TF1"), QStringLiteral("News")}, {QStringLiteral("Eurosport"), QStringLiteral("Sport")}}, kids);
    enter(profileId);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("TF1"), QStringLiteral("France 2"), QStringLiteral("Eurosport")}));

    ActiveHiddenLiveTvChannels *hidden = container->read(hiddenLiveTvChannelsProvider);
    AggregatedChannel tf1 = channels().items().front();
    ::waitFor(hidden->hideChannel(tf1));
    settle();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("France 2"), QStringLiteral("Eurosport")}));
    // A hidden channel is looked up by its name together with its group.
    EXPECT_TRUE(hidden->isHidden(QStringLiteral("TF1"), QStringLiteral("News")));

    set(showHiddenLiveTvChannelsProvider, true);
    settle();
    // The switch replaces the list with the hidden channels; it does not add them to the shown
    // ones.
    EXPECT_EQ(names(), QStringList{QStringLiteral("TF1")});
    // The virtual views list no hidden channels: opening one turns the switch off.
    set(selectedLiveTvGroupProvider, kLiveTvFavoritesGroup);
    EXPECT_FALSE(container->read(showHiddenLiveTvChannelsProvider)->value().toBool());
    set(selectedLiveTvGroupProvider, QVariant());
    settle();

    // A hidden category leaves the groups and the "All" view, and a selection of it is cleared.
    set(selectedLiveTvGroupProvider, QStringLiteral("Sport"));
    settle();
    ::waitFor(container->read(hiddenLiveTvCategoriesProvider)->notifier()->toggleCategory(QStringLiteral("Sport")));
    // Checked before any wait: the selection is cleared by the time the toggle has finished.
    // Otherwise the list would stay on a group that is no longer offered.
    EXPECT_FALSE(selectedLiveTvGroup(*container).has_value());
    settle();
    // TF1 is hidden as a channel and Eurosport through its category, which leaves one row.
    EXPECT_EQ(names(), QStringList{QStringLiteral("France 2")});
    EXPECT_EQ(groups(), QStringList{QStringLiteral("News")});

    // The other profile hides nothing.
    enter(kids);
    settle();
    // Both names are back without anything being shown again, because neither kind of hiding
    // follows the user to another profile.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("TF1"), QStringLiteral("Eurosport")}));
    EXPECT_FALSE(container->read(hiddenLiveTvChannelsProvider)->isHidden(QStringLiteral("TF1"), QStringLiteral("News")));
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("News"), QStringLiteral("Sport")}));

    // The hidden channel reaches the account on its own request, which may still be on its way.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !backendServer.requestsTo("/api/hidden-channels/sync").empty(); }, 20000));
}

// Time moves only through the fake clock, so page counts tell exactly when a reload was started.
TEST_F(LiveTvProvidersTest, SearchReloadsOnce300MillisecondsAfterTheLastLetterAndAtOnceWhenCleared)
{
    const qint64 playlist = addPlaylist();
    addLiveRows(playlist, {{QStringLiteral("Nova"), QStringLiteral("News")}, {QStringLiteral("Sport 1"), QStringLiteral("Sport")}});
    enter(profileId);
    channels();
    const int before = catalog.pages;

    // The letters come at 0, 200 and 400 ms and the loop ends at 600 ms. That is more than 300 ms
    // after the first letter but only 200 ms after the last, so nothing may have loaded yet.
    for (const char *text : {"n", "no", "nov"}) {
        set(liveTvSearchQueryProvider, QString::fromLatin1(text));
        clock.advance(200ms);
    }
    EXPECT_EQ(catalog.pages, before);
    // This reaches 700 ms, exactly 300 ms after the last letter: one load for three letters.
    clock.advance(100ms);
    settle();
    EXPECT_EQ(catalog.pages, before + 1);
    EXPECT_EQ(names(), QStringList{QStringLiteral("Nova")});

    set(liveTvSearchQueryProvider, QStringLiteral(" nov "));
    clock.advance(1s);
    // Trimmed, the text is still "nov", so even a full second later there is no new page.
    EXPECT_EQ(catalog.pages, before + 1);

    set(liveTvSearchQueryProvider, QStringLiteral("   "));
    settle();
    // A blank search loads without the clock moving, since there is no further typing to wait for.
    EXPECT_EQ(catalog.pages, before + 2);
    EXPECT_EQ(names().size(), 2);
    set(liveTvSearchQueryProvider, QStringLiteral(""));
    clock.advance(1s);
    // Going from blanks to an empty text is no change of the query, so the count stays.
    EXPECT_EQ(catalog.pages, before + 2);
}

// Two kinds of trouble are kept apart. A portal that does not answer leaves the other source's
// groups in place and is no failure, while an error from the catalogue itself empties the groups
// and sets the failed state.
TEST_F(LiveTvProvidersTest, AnUnreachablePortalCostsOnlyItsGroupsAndAFailureOfTheGroupsLastsUntilARetry)
{
    addLiveRows(addPlaylist(), {{QStringLiteral("TF1"), QStringLiteral("News")}, {QStringLiteral("Gulli"), QStringLiteral("Kids")}});
    auto portal = [row = unreachableXtreamRow(profileId)](DbSession &s) { s.insert(row); };
    ::waitFor(db->write(std::move(portal)));
    enter(profileId);
    LiveTvMergedCategories *merged = container->read(liveTvMergedCategoriesProvider);
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("News"), QStringLiteral("Kids")}));
    EXPECT_FALSE(merged->failed());

    catalog.failGroups = true;
    // The flag in the catalogue notifies nobody, so the groups have to be recomputed explicitly,
    // here and for the retry below.
    merged->recompute();
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_TRUE(merged->failed());

    catalog.failGroups = false;
    merged->recompute();
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("News"), QStringLiteral("Kids")}));
    // A successful retry clears the failed state as well as bringing the groups back.
    EXPECT_FALSE(merged->failed());
}

// Only Kids and News get a saved position. Sport has none, which shows where unsaved groups go
// both before and after the source changes its own order.
TEST_F(LiveTvProvidersTest, TheSavedGroupOrderStaysAcrossAResyncOfTheSource)
{
    serveM3u("/list.m3u", "#EXTM3U\n#EXTINF:-1 group-title=\"News\",TF1\nhttp://s/1\n#EXTINF:-1 group-title=\"Sport\",Eurosport\nhttp://s/2\n"
                          "#EXTINF:-1 group-title=\"Kids\",Gulli\nhttp://s/3\n");
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Home");
    add.url = providerUrl(QStringLiteral("/list.m3u"));
    add.profileId = profileId;
    const Playlist playlist = ::waitFor(repository->addM3UPlaylist(add));
    enter(profileId);
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("News"), QStringLiteral("Sport"), QStringLiteral("Kids")}));

    ::waitFor(orders->saveCategoryOrders(QStringLiteral("CHANNEL"), {{QStringLiteral("Kids"), 0}, {QStringLiteral("News"), 1}}, profileId));
    // The new order reaches the merged groups through a notification, so the test polls for it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return groups().front() == QStringLiteral("Kids"); }, 10000));
    // Saved groups come first, by position, and Sport follows as the one without a position.
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Kids"), QStringLiteral("News"), QStringLiteral("Sport")}));
    // The channels on "All" follow the order of their groups.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Gulli"), QStringLiteral("TF1"), QStringLiteral("Eurosport")}));

    // The source now lists Sport, Movies, Kids and News: its own order has changed and one group
    // is new.
    serveM3u("/list.m3u", "#EXTM3U\n#EXTINF:-1 group-title=\"Sport\",Eurosport\nhttp://s/2\n#EXTINF:-1 group-title=\"Movies\",Ciné\nhttp://s/4\n"
                          "#EXTINF:-1 group-title=\"Kids\",Gulli\nhttp://s/3\n#EXTINF:-1 group-title=\"News\",TF1\nhttp://s/1\n");
    ::waitFor(repository->syncPlaylist(playlist.id, QStringLiteral("test"), true));
    container->read(liveTvMergedCategoriesProvider)->recompute();
    // Kids and News keep positions 0 and 1. The unsaved Sport and Movies follow in the order of
    // the source.
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("Kids"), QStringLiteral("News"), QStringLiteral("Sport"), QStringLiteral("Movies")}));
}

// Hiding and showing a category both leave work running in the repository. Each toggle is
// therefore followed by draining that work and then by moving the clock past the follower's settle
// time, in that order, before the groups are read.
TEST_F(LiveTvProvidersTest, ACategoryShownAgainComesBackToTheOpenListOnceItsSourceIsRefreshed)
{
    serveM3u("/list.m3u", "#EXTM3U\n#EXTINF:-1 group-title=\"News\",TF1\nhttp://s/1\n#EXTINF:-1 group-title=\"Sport\",Eurosport\nhttp://s/2\n");
    PlaylistRepository::M3uAdd add;
    add.name = QStringLiteral("Home");
    add.url = providerUrl(QStringLiteral("/list.m3u"));
    add.profileId = profileId;
    ::waitFor(repository->addM3UPlaylist(add));
    enter(profileId);
    HiddenCategoriesNotifier *categories = container->read(hiddenLiveTvCategoriesProvider)->notifier();
    ::waitFor(categories->toggleCategory(QStringLiteral("Sport")));
    ::waitFor(repository->drainBackgroundWork());
    clock.advance(PlaylistRowsFollower::kSettle);
    EXPECT_EQ(groups(), QStringList{QStringLiteral("News")});
    set(selectedLiveTvGroupProvider, QStringLiteral("News"));
    EXPECT_EQ(names(), QStringList{QStringLiteral("TF1")});
    // Taken once the list of News is loaded, so a higher number later can only come from a reload
    // that nobody asked for by selecting something.
    const int pagesBefore = catalog.pages;

    // Shown again, the category's rows come back with the background refresh: the open list follows
    // without being opened again, and keeps its selected group.
    ::waitFor(categories->toggleCategory(QStringLiteral("Sport")));
    ::waitFor(repository->drainBackgroundWork());
    clock.advance(PlaylistRowsFollower::kSettle);
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("News"), QStringLiteral("Sport")}));
    EXPECT_EQ(selectedLiveTvGroup(*container), QStringLiteral("News"));
    settle();
    // At least one reload is required; their exact number is not fixed here.
    EXPECT_GT(catalog.pages, pagesBefore);
    set(selectedLiveTvGroupProvider, QVariant());
    EXPECT_EQ(names(), (QStringList{QStringLiteral("TF1"), QStringLiteral("Eurosport")}));
    // The total is computed on its own and may arrive after the list, hence the polling.
    EXPECT_TRUE(QTest::qWaitFor([this] { return container->read(liveTvTotalChannelCountProvider)->value() == 2; }, 10000));
}

// The first half loads a category quickly enough for its page, and the second holds the portal's
// answer back beyond the budget. Loads are counted at the catalogue and requests at the portal, so
// a repeated attempt would show at either level.
TEST_F(LiveTvProvidersTest, AnXtreamCategoryLoadsOnDemandWithinItsBudgetOrRefreshesTheListWhenItEndsLater)
{
    FakePortal portal{provider};
    // Without catch-up, so that no replay warm-up loads the category before the list asks for it.
    portal.answers["get_live_streams:2"] = R"([{"name":"Eurosport","stream_id":201,"category_id":"2"}])";
    catalog.replayWarmups = false;
    PlaylistRepository::XtreamAdd add;
    // With no bootstrap the source is added without channels, which leaves the categories to be
    // loaded on demand.
    add.bootstrapMode = XtreamBootstrapMode::none;
    add.reason = QStringLiteral("add_source_screen_manual_create");
    add.name = QStringLiteral("Portal");
    add.url = provider.url(QStringLiteral("/")).toString();
    add.username = QStringLiteral("user");
    add.password = QStringLiteral("secret");
    add.profileId = profileId;
    ::waitFor(repository->addXtreamPlaylist(add));
    enter(profileId);

    // No live row yet: the first group is selected and its category loads for the first page.
    EXPECT_EQ(groups(), (QStringList{QStringLiteral("News"), QStringLiteral("Sport")}));
    channels();
    // Nothing in the test selects News: opening the list does it, and the test waits for that.
    EXPECT_TRUE(QTest::qWaitFor([this] { return selectedLiveTvGroup(*container) == QStringLiteral("News"); }, 10000));
    settle();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("TF1"), QStringLiteral("France 2")}));
    // One request for the category was enough to fill the first page.
    EXPECT_EQ(portal.calls["get_live_streams:1"], 1);

    // A portal slower than the budget: the page comes back empty, a second request starts no second
    // load, and the rows come in once the load ends.
    portal.heldKey = "get_live_streams:2";
    portal.held = true;
    // Lets the portal answer even when an assertion leaves the test early. The guard is declared
    // after the portal, so it runs while the portal still exists.
    const auto release = qScopeGuard([&portal] { portal.held = false; });
    const int loads = catalog.loads;
    set(selectedLiveTvGroupProvider, QStringLiteral("Sport"));
    // The load must have been asked for before the clock moves, so that the budget runs out on a
    // load already under way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalog.loads == loads + 1; }, 10000));
    clock.advance(LiveTvChannelsNotifier::kCategoryLoadBudget);
    settle();
    EXPECT_TRUE(names().isEmpty());
    channels().onFilterChanged();
    settle();
    EXPECT_TRUE(names().isEmpty());
    // The repeated request joins the load still under way, so the number of loads has risen by one
    // only.
    EXPECT_EQ(catalog.loads, loads + 1);
    portal.held = false;
    // Nothing is selected or reloaded here after the release: the late end of the load refreshes
    // the open list by itself.
    EXPECT_TRUE(QTest::qWaitFor([this] { return names() == QStringList{QStringLiteral("Eurosport")}; }, 10000));
    // In spite of two page requests and a late refresh, the portal was asked once for this
    // category.
    EXPECT_EQ(portal.calls["get_live_streams:2"], 1);
}

