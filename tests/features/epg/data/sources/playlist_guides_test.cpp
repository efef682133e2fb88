/*
 * Adds playlists through the repository and checks that their guides are registered, loaded,
 * shared and released along with them. An M3U playlist names its guide in its header line. The
 * Xtream playlists here get a failing XMLTV guide, so their programmes have to come from the
 * portal's JSON listings, one request per channel. Each test starts from a served list and ends at
 * the epg_sources and programs tables.
 */
#include "core/utils/source_login_address.h"
#include "features/epg/data/sources/guide_sources_fixture.h"
#include "features/epg/epg_test_support.h"
#include "features/playlist/data/xtream_fake_portal.h"
#include "log_capture.h"

#include <QTest>

using namespace EpgTestGuides;

namespace {

class PlaylistGuidesTest : public GuideSourcesTest {
protected:
    PlaylistGuidesTest()
    {
        // The programmes start an hour before the clock's time, so the guide also covers the
        // recent past.
        provider.respond("GET", "/guide.xml", 200,
                         EpgTestGuides::guide({{"tf1.fr", "TF1"}}, halfHours("tf1.fr", clock.now().addSecs(-3600), 6)), "application/xml");
    }

    // The stream differs between playlists while the guide address stays the same, which lets two
    // separate playlists share one guide.
    std::string playlistWithGuide(const std::string &stream) const
    {
        return "#EXTM3U x-tvg-url=\"" + provider.url(QStringLiteral("/guide.xml")).toString().toStdString() + "\"\n"
               "#EXTINF:-1 tvg-id=\"tf1.fr\" group-title=\"News\",TF1\nhttp://p.test/live/" + stream + ".ts\n";
    }
    // The path is also the playlist's name, so each call in a test needs its own path.
    Playlist addM3u(const std::string &path, const std::string &body)
    {
        serveM3u(path, body);
        PlaylistRepository::M3uAdd add;
        add.name = QString::fromStdString(path);
        add.url = providerUrl(QString::fromStdString(path));
        add.profileId = profileId;
        return ::waitFor(repository->addM3UPlaylist(add));
    }
    // An Xtream playlist whose XMLTV guide fails, so that its guide loads from the JSON listings.
    Playlist addXtreamWithoutGuide(FakePortal &portal)
    {
        // Holds an ampersand and a slash, which must be escaped in a query: s&cret/1 becomes
        // s%26cret%2F1. The part "cret" is the same in both forms, so searching for it finds a
        // leak either way. The playlist below has to log in with the same password.
        portal.password = "s&cret/1";
        provider.respond("GET", "/xmltv.php", 500, "down", "text/plain");
        PlaylistRepository::XtreamAdd add;
        add.bootstrapMode = XtreamBootstrapMode::full;
        add.reason = QStringLiteral("add_source_screen_manual_create");
        add.name = QStringLiteral("Portal");
        add.url = provider.url(QStringLiteral("/")).toString();
        add.username = QStringLiteral("user");
        add.password = QStringLiteral("s&cret/1");
        add.profileId = profileId;
        return ::waitFor(repository->addXtreamPlaylist(add));
    }
    // Two listed programmes from `start`, the first titled `first` (base64, as portals send titles).
    static std::string listing(qint64 start, const std::string &first)
    {
        // The two programmes follow each other without a gap, the first lasting 30 minutes and the
        // second an hour: from start 0 they run 0 to 1800 and 1800 to 5400 seconds.
        return R"({"epg_listings":[{"title":")" + first + R"(","start_timestamp":")" + std::to_string(start) + R"(","stop_timestamp":")" +
               std::to_string(start + 1800) + R"("},{"title":"TGUgRmlsbQ==","start_timestamp":")" + std::to_string(start + 1800) +
               R"(","stop_timestamp":")" + std::to_string(start + 5400) + R"("}]})";
    }
    // Tests read the columns by position: 0 is the address, 1 the linked playlist, 2 the automatic
    // flag and 3 the origin. A change to this order has to be carried over to them.
    SqlRows guideSources()
    {
        return rows(QStringLiteral("SELECT url, linked_playlist_id, is_auto_managed, origin_type FROM epg_sources WHERE profile_id = ? ORDER BY id"),
                    {profileId});
    }
};

} // namespace

TEST_F(PlaylistGuidesTest, AnM3uWithAGuideInItsHeaderGetsItsLinkedSourceAndProgrammes)
{
    // Nothing is drained before the checks, so the source and its programmes have to be there once
    // the add itself has finished.
    const Playlist playlist = addM3u("/list.m3u", playlistWithGuide("101"));

    const SqlRows registered = guideSources();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].at(0).text(), provider.url(QStringLiteral("/guide.xml")).toString());
    EXPECT_EQ(registered[0].at(1).integer(), playlist.id);
    EXPECT_EQ(registered[0].at(2).integer(), 1);
    EXPECT_EQ(registered[0].at(3).text(), "playlist_m3u");
    const QStringList programmes = published(channelNamed(QStringLiteral("TF1")));
    ASSERT_EQ(programmes.size(), 6);
    EXPECT_TRUE(programmes.first().startsWith(QStringLiteral("tf1.fr show 0@")));
}

TEST_F(PlaylistGuidesTest, TwoPlaylistsOfOneGuideShareItsSourceAndReleasingOneKeepsItForTheOther)
{
    const Playlist first = addM3u("/first.m3u", playlistWithGuide("101"));
    const Playlist second = addM3u("/second.m3u", playlistWithGuide("201"));
    ASSERT_EQ(guideSources().size(), 1u) << "one guide address, one source";

    ::waitFor(repository->deletePlaylist(first.id));
    const SqlRows kept = guideSources();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].at(1).integer(), second.id) << "the source now follows the playlist that still uses it";
    // With the first playlist deleted, the name should lead to the second one's TF1, which needs
    // the full guide of its own.
    EXPECT_EQ(published(channelNamed(QStringLiteral("TF1"))).size(), 6);

    ::waitFor(repository->deletePlaylist(second.id));
    // No playlist uses the guide any more, so the source goes, and its programmes with it.
    EXPECT_TRUE(guideSources().empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM programs")), 0);
}

TEST_F(PlaylistGuidesTest, AnXtreamPortalWithoutAWorkingGuideFallsBackToItsJsonListings)
{
    FakePortal portal{provider};
    portal.answers["get_simple_data_table"] = listing(clock.now().toSecsSinceEpoch(), "VEYxIE5ld3M=");
    const Playlist playlist = addXtreamWithoutGuide(portal);

    // Starts after the playlist was added, so it covers the reload only.
    LogCapture log;
    ::waitFor(repository->reloadXtreamEpgForPlaylist(*::waitFor(repository->rows().playlistRow(playlist.id))));

    EXPECT_FALSE(provider.requestsTo("/xmltv.php").empty()) << "the portal's XMLTV guide is tried first";
    const SqlRows registered = guideSources();
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].at(3).text(), "playlist_xtream");
    // Stored with its login's mark, and given the password as it leaves.
    EXPECT_FALSE(registered[0].at(0).text().contains(QStringLiteral("cret"))) << registered[0].at(0).text().toStdString();
    // The stored address has no password in it; withLogins() puts it back in, escaped for the
    // query.
    EXPECT_TRUE(SourceLoginAddress::withLogins(registered[0].at(0).text()).endsWith(QStringLiteral("/xmltv.php?username=user&password=s%26cret%2F1")))
        << registered[0].at(0).text().toStdString();
    EXPECT_FALSE(log.text().contains(QStringLiteral("cret"))) << "the guide address is never logged with its credentials";
    EXPECT_EQ(published(channelNamed(QStringLiteral("TF1"))),
              (QStringList{QStringLiteral("TF1 News@") + clock.now().toUTC().toString(QStringLiteral("HH:mm")),
                           QStringLiteral("Le Film@") + clock.now().addSecs(1800).toUTC().toString(QStringLiteral("HH:mm"))}));
    EXPECT_GE(portal.calls["get_simple_data_table"], 1);
}

TEST_F(PlaylistGuidesTest, AListingThatFailsKeepsItsChannelsProgrammesAndAllFailingIsAFailedReload)
{
    FakePortal portal{provider};
    // Set before the playlist is added, since the add imports the channels from these answers. The
    // stream ids 101 and 102 are what the failures further down are keyed by.
    portal.answers["get_live_streams"] =
        R"([{"name":"TF1","stream_id":101,"category_id":"1","epg_channel_id":"tf1.fr"},)"
        R"({"name":"France 2","stream_id":102,"category_id":"1","epg_channel_id":"f2.fr"}])";
    // The same channels are given for category 1, so the import finds them whether it asks for the
    // whole list or by category.
    portal.answers["get_live_streams:1"] = portal.answers["get_live_streams"];
    const qint64 start = clock.now().toSecsSinceEpoch();
    // One answer serves both channels, which is why France 2 carries a "TF1 News" programme in the
    // checks below.
    portal.answers["get_simple_data_table"] = listing(start, "VEYxIE5ld3M=");
    const Playlist playlist = addXtreamWithoutGuide(portal);
    // Reads the playlist row again on each call, so a reload works with what the previous one left
    // in the table.
    const auto reload = [&] { ::waitFor(repository->reloadXtreamEpgForPlaylist(*::waitFor(repository->rows().playlistRow(playlist.id)))); };
    reload();
    const qint64 tf1 = channelNamed(QStringLiteral("TF1"));
    const qint64 france2 = channelNamed(QStringLiteral("France 2"));
    ASSERT_EQ(published(france2).size(), 2);

    // France 2's listing fails: its programmes stay, TF1's are replaced.
    portal.answers["get_simple_data_table"] = listing(start, "VG91dCBub3V2ZWF1");
    // The suffix limits the failure to stream 102; TF1 still gets the new listing.
    portal.failures["get_simple_data_table#102"] = ListFailure::serverError;
    clock.advance(std::chrono::minutes(10));
    reload();
    EXPECT_TRUE(published(tf1).first().startsWith(QStringLiteral("Tout nouveau@")));
    EXPECT_TRUE(published(france2).first().startsWith(QStringLiteral("TF1 News@"))) << "kept from the first load";
    // Taken after the reload in which only one listing failed, to be compared once all of them
    // have.
    const QString lastSync = rows(QStringLiteral("SELECT CAST(last_sync AS TEXT) FROM epg_sources"))[0].at(0).text();

    // Every listing fails: a failed reload, and the programmes stay.
    portal.failures["get_simple_data_table"] = ListFailure::serverError;
    // Fails under the general key and under both stream ids, so no channel is left with a listing
    // that loads.
    portal.failures["get_simple_data_table#102"] = ListFailure::serverError;
    portal.failures["get_simple_data_table#101"] = ListFailure::serverError;
    // Moves the clock so that a sync booked by the failed reload would carry a different time and
    // break the comparison below.
    clock.advance(std::chrono::minutes(10));
    EXPECT_ANY_THROW(reload());
    const SqlRows source = rows(QStringLiteral("SELECT CAST(last_sync AS TEXT), last_load_error_at FROM epg_sources"));
    EXPECT_FALSE(source[0].at(1).isNull()) << "the failure is recorded";
    EXPECT_EQ(source[0].at(0).text(), lastSync) << "no new sync is booked";
    // Both channels keep their two programmes: a reload without a single good listing may not
    // empty them.
    EXPECT_EQ(published(tf1).size(), 2);
    EXPECT_EQ(published(france2).size(), 2);
}
