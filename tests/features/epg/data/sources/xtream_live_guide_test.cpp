/*
 * These tests drive a playlist repository against a fake Xtream portal and check which requests it
 * makes and which channel rows it writes. The fixture scripts the portal's answers first and then
 * adds a playlist, so a test starts with a stored playlist whose live streams are still to be
 * fetched. From there a test asks for a page of channels, repairs names or reloads guides, then
 * compares the return value with SQL row counts and with the number of calls the portal or the
 * provider has received.
 */
#include "core/utils/channel_clean_rules.h"

#include "features/epg/data/sources/guide_sources_fixture.h"
#include "features/epg/epg_test_support.h"
#include "features/playlist/data/xtream_fake_portal.h"

using namespace EpgTestGuides;
using namespace std::chrono_literals;

namespace {

// `count` live streams of one category, numbered from `first`.
std::string streams(int category, int first, int count)
{
    // Builds a JSON array by hand, with the comma put before all items but the first, so a count
    // of 0 gives "[]". Name and stream id share one number: streams(2, 200, 15) lists "Channel
    // 200" to "Channel 214", which lets a test find a row by name.
    std::string list = "[";
    for (int i = 0; i < count; ++i)
        list += (i ? "," : "") + std::string(R"({"name":"Channel )") + std::to_string(first + i) + R"(","stream_id":)" + std::to_string(first + i) +
            R"(,"category_id":")" + std::to_string(category) + R"("})";
    return list + "]";
}

class XtreamLiveGuideTest : public GuideSourcesTest {
protected:
    XtreamLiveGuideTest()
    {
        portal.answers["get_live_categories"] =
            R"([{"category_id":"1","category_name":"News"},{"category_id":"2","category_name":"Sport"},{"category_id":"3","category_name":"Kids"}])";
        // The ranges do not overlap, so stream ids stay distinct over the 20 + 15 + 10 = 45
        // streams. The three sizes differ, so a row count tells which categories were loaded.
        portal.answers["get_live_streams:1"] = streams(1, 100, 20);
        portal.answers["get_live_streams:2"] = streams(2, 200, 15);
        portal.answers["get_live_streams:3"] = streams(3, 300, 10);
        PlaylistRepository::XtreamAdd add;
        // Adding the playlist must not fetch live streams itself, since the tests count those
        // fetches from zero.
        add.bootstrapMode = XtreamBootstrapMode::none;
        add.reason = QStringLiteral("add_source_screen_manual_create");
        add.name = QStringLiteral("Portal");
        add.url = provider.url(QStringLiteral("/")).toString();
        add.username = QStringLiteral("user");
        add.password = QStringLiteral("secret");
        add.profileId = profileId;
        playlist = ::waitFor(repository->addXtreamPlaylist(add));
    }

    bool ensurePage(int offset, std::optional<QString> group = std::nullopt, std::optional<QSet<QString>> hidden = std::nullopt)
    {
        return ::waitFor(repository->ensureXtreamLiveChannelsLoaded({.hiddenGroups = hidden, .group = group, .offset = offset, .profileId = profileId}));
    }
    // Uses the same key as the scripted answers, so requests are counted per category.
    int loads(int category) { return portal.calls["get_live_streams:" + std::to_string(category)]; }
    qint64 liveRows() { return count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE playlist_id = ?"), {playlist.id}); }

    FakePortal portal{provider};
    Playlist playlist;
};

} // namespace

TEST_F(XtreamLiveGuideTest, APageLoadsCategoriesInPortalOrderUntilItsRowsExistCountingAfterOneTwoFourLoads)
{
    EXPECT_TRUE(ensurePage(0));
    EXPECT_EQ(liveRows(), 45) << "20 after the first load, then two more before the next count";
    EXPECT_EQ(loads(1) + loads(2) + loads(3), 3);
    EXPECT_FALSE(ensurePage(0)) << "the page's rows exist";
    EXPECT_FALSE(ensurePage(30)) << "every category is loaded";
}

TEST_F(XtreamLiveGuideTest, ASelectedGroupLoadsAloneEvenWhenHiddenWhileTheAllGroupsPageSkipsHiddenOnes)
{
    const QSet<QString> hidden{QStringLiteral("News")};
    EXPECT_TRUE(ensurePage(0, QStringLiteral("News"), hidden));
    EXPECT_EQ(liveRows(), 20);
    EXPECT_FALSE(ensurePage(0, QStringLiteral("News"), hidden)) << "the group has its rows";

    // News is hidden here and its 20 rows are already stored, so this page has to come from Sport
    // and Kids. One request to both of them, and still a single one to News, shows that the hidden
    // category was passed over.
    EXPECT_TRUE(ensurePage(20, std::nullopt, hidden));
    EXPECT_EQ(loads(1), 1);
    EXPECT_EQ(loads(2) + loads(3), 2);
}

TEST_F(XtreamLiveGuideTest, NameRepairWritesOnlyChangedNamesThatFit)
{
    ensurePage(0, QStringLiteral("Kids"));
    // Puts a wrong name beside an original that cleans to "Channel 300", so this row is the one
    // the repair has to change.
    execute(QStringLiteral("UPDATE channels SET name = 'Stale', original_name = 'Channel 300 HD' WHERE name = 'Channel 300'"));
    execute(QStringLiteral("UPDATE channels SET original_name = ? WHERE name = 'Channel 301'"), {QStringLiteral("X").repeated(501)});

    EXPECT_EQ(::waitFor(repository->restoreLiveChannelNames(ChannelCleanRules::defaults())), 1) << "names that clean to themselves do not count";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'Channel 300'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM channels WHERE name = 'Channel 301'")), 1) << "a 501-character name is not written";
}

TEST_F(XtreamLiveGuideTest, StaleGuidesReloadAtMostOnceAnHourPerProfile)
{
    // Replaces the 20 News streams before anything is loaded. The single channel carries the guide
    // id "tf1.fr", the same id the guide below uses.
    portal.answers["get_live_streams:1"] = R"([{"name":"TF1","stream_id":101,"category_id":"1","epg_channel_id":"tf1.fr"}])";
    provider.respond("GET", "/xmltv.php", 200, guide({{"tf1.fr", "TF1"}}, halfHours("tf1.fr", clock.now().addSecs(-86400), 4)), "application/xml");
    ensurePage(0, QStringLiteral("News"));
    ::waitFor(repository->reloadXtreamEpgForPlaylist(*::waitFor(repository->rows().playlistRow(playlist.id))));
    // Requests are compared with this number, not with a fixed one, so the test does not depend on
    // how many requests a reload makes.
    const std::size_t first = provider.requestsTo("/xmltv.php").size();
    ASSERT_GE(first, 1u);

    EXPECT_TRUE(::waitFor(repository->reloadStaleEpgSources(profileId))) << "yesterday's programmes have all ended";
    EXPECT_GT(provider.requestsTo("/xmltv.php").size(), first);
    const std::size_t second = provider.requestsTo("/xmltv.php").size();
    EXPECT_FALSE(::waitFor(repository->reloadStaleEpgSources(profileId))) << "within the hour";
    // Two hours take the clock past the hourly limit, so the refusal that follows can come only
    // from the daily one.
    clock.advance(2h);
    EXPECT_FALSE(::waitFor(repository->reloadStaleEpgSources(profileId))) << "one automatic retry per source per day";
    EXPECT_EQ(provider.requestsTo("/xmltv.php").size(), second);
}
