// Catalogue episodes played through the catalogue's services over a loopback backend and a real
// database: the synced episode is found in the listing, mirrored with its series and given its play
// address; an episode the held listing lacks lists the series again; a resume asks for its play address
// while the listing loads, and one whose listing fails plays from its mirrored row, one without a row fails.
#include "features/catalog_v2/data/catalog_v2_repository_playback_services.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "features/catalog_v2/data/catalog_mirror_fixture.h"

namespace {

const std::string kEpisodesPath = "/api/catalog/v2/backend-profile/series/7/episodes";

constexpr const char *kListing = R"({"seriesId":"series:7","seasons":[{"seasonNumber":1,"episodes":[
  {"episodeId":"e1","seasonNumber":1,"episodeNumber":1,"title":"Pilot","runtimeSeconds":2700,
   "streams":[{"providerEpisodeId":"pa101","parentStreamId":"s8","sourceId":"source-a","isPlayable":true},
              {"providerEpisodeId":"pb101","parentStreamId":"s7","sourceId":"source-b","isPlayable":true}]}]}]})";

class CatalogV2EpisodePlaybackTest : public CatalogMirrorFixture {
protected:
    CatalogV2EpisodePlaybackTest()
    {
        server.respond("GET", kEpisodesPath, 200, kListing);
        server.respond("POST", "/api/catalog/v2/backend-profile/episodes/pb101/play-url", 200, R"({"playUrl":"http://cdn.test/pb101.ts"})");
        HttpClientOptions options;
        options.baseUrl = server.url(QStringLiteral("/api")).toString();
        client = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        series.catalogProfileId = kProfile;
        series.catalogItemId = QStringLiteral("series:7");
        series.title = QStringLiteral("Dark");
        series.catalogStreamId = QStringLiteral("s7");
        series.catalogSourceId = QStringLiteral("source-b");
    }

    // Services with an empty listing cache.
    struct Services {
        Services(HttpClient &client, AppDatabase &db, Clock &clock)
            : catalog(client, clock), mirror(db, clock), playUrls(catalog), resolver(playUrls, clock), playback(catalog, mirror, resolver)
        {
        }
        CatalogV2Repository catalog;
        CatalogSeriesMirror mirror;
        CatalogV2RepositoryPlaybackApi playUrls;
        CatalogV2PlaybackResolver resolver;
        CatalogV2RepositoryPlaybackServices playback;
    };

    FakeHttpServer server;
    FakeClock clock;
    std::unique_ptr<HttpClient> client;
    CatalogV2SeriesView series;
};

} // namespace

TEST_F(CatalogV2EpisodePlaybackTest, ASyncedEpisodePlaysItsSeriesStreamsVersionFromMirroredRows)
{
    Services services(*client, db(), clock);
    const Channel channel = ::waitFor(services.playback.resolveSyncedEpisode(QStringLiteral("episode:e1"), {}, series));
    EXPECT_EQ(channel.localPlaybackPath(), QStringLiteral("http://cdn.test/pb101.ts"));
    EXPECT_EQ(channel.name, QStringLiteral("Dark - S01E01"));
    EXPECT_EQ(channel.itemType, QStringLiteral("EPISODE"));
    EXPECT_EQ(channel.duration, 2700);
    EXPECT_EQ(channel.playlistId, secondSource);
    const std::vector<EpisodesData> rows = ::waitFor(db().read([](DbSession &s) { return s.select<EpisodesTable>(); }));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(channel.episodeId, rows.front().id);
    EXPECT_EQ(channel.seriesId, rows.front().seriesId);
    EXPECT_EQ(rows.front().catalogV2ProviderEpisodeId, QStringLiteral("pb101"));
    EXPECT_EQ(rows.front().streamUrl, QStringLiteral("catalog-v2://episode/e1"));

    EXPECT_THROW(::waitFor(services.playback.resolveSyncedEpisode(QStringLiteral("episode:e9"), {}, series)), CatalogEpisodeNotListedException);
}

TEST_F(CatalogV2EpisodePlaybackTest, AResumeWhoseListingFailsPlaysFromItsRowAndASyncedIdFails)
{
    const EpisodesData row = [&] {
        Services services(*client, db(), clock);
        ::waitFor(services.playback.resolveSyncedEpisode(QStringLiteral("e1"), {}, series));
        return ::waitFor(db().read([](DbSession &s) { return s.select<EpisodesTable>(); })).front();
    }();
    server.respond("GET", kEpisodesPath, 503, R"({"error":"down"})");
    Services services(*client, db(), clock);

    const Channel resumed = ::waitFor(services.playback.resolveResume(row, {}, series));
    EXPECT_EQ(resumed.localPlaybackPath(), QStringLiteral("http://cdn.test/pb101.ts"));
    EXPECT_EQ(resumed.name, QStringLiteral("Dark - S01E01"));
    EXPECT_EQ(resumed.episodeId, row.id);
    EXPECT_ANY_THROW(::waitFor(services.playback.resolveSyncedEpisode(QStringLiteral("e1"), {}, series)));
}

// Another device played an episode the listing held here does not have yet: the series is listed again.
TEST_F(CatalogV2EpisodePlaybackTest, ASyncedEpisodeNewerThanTheHeldListingListsTheSeriesAgain)
{
    Services services(*client, db(), clock);
    ::waitFor(services.playback.resolveSyncedEpisode(QStringLiteral("e1"), {}, series));
    QString listing = QString::fromUtf8(kListing);
    listing.replace(QStringLiteral("]}]}]}"), QStringLiteral(R"(]},
  {"episodeId":"e2","seasonNumber":1,"episodeNumber":2,"title":"Lies",
   "streams":[{"providerEpisodeId":"pb102","parentStreamId":"s7","sourceId":"source-b","isPlayable":true}]}]}]})"));
    server.respond("GET", kEpisodesPath, 200, listing.toStdString());
    server.respond("POST", "/api/catalog/v2/backend-profile/episodes/pb102/play-url", 200, R"({"playUrl":"http://cdn.test/pb102.ts"})");

    const Channel channel = ::waitFor(services.playback.resolveSyncedEpisode(QStringLiteral("episode:e2"), {}, series));
    EXPECT_EQ(channel.localPlaybackPath(), QStringLiteral("http://cdn.test/pb102.ts"));
    EXPECT_EQ(channel.name, QStringLiteral("Dark - S01E02"));
}

// A resume that lists the series asks for its row's play address at the same time, and uses that
// answer only for the version it was asked for.
TEST_F(CatalogV2EpisodePlaybackTest, AResumeAsksForItsPlayAddressWhileTheListingLoads)
{
    const std::string pb101 = "/api/catalog/v2/backend-profile/episodes/pb101/play-url";
    const std::string pz999 = "/api/catalog/v2/backend-profile/episodes/pz999/play-url";
    const EpisodesData row = [&] {
        Services services(*client, db(), clock);
        ::waitFor(services.playback.resolveSyncedEpisode(QStringLiteral("e1"), {}, series));
        return ::waitFor(db().read([](DbSession &s) { return s.select<EpisodesTable>(); })).front();
    }();
    server.respondAfter(std::chrono::milliseconds(300), "GET", kEpisodesPath, 200, kListing);
    server.respond("POST", pz999, 200, R"({"playUrl":"http://cdn.test/pz999.ts"})");

    server.clearRequests();
    const Channel resumed = ::waitFor(Services(*client, db(), clock).playback.resolveResume(row, {}, series));
    EXPECT_EQ(resumed.localPlaybackPath(), QStringLiteral("http://cdn.test/pb101.ts"));
    EXPECT_EQ(server.requestsTo(pb101).size(), 1u) << "the early answer is the one played";

    // The row names a version the listing no longer offers: the series' own is played, asked for anew.
    EpisodesData moved = row;
    moved.catalogV2ProviderEpisodeId = QStringLiteral("pz999");
    server.clearRequests();
    const Channel other = ::waitFor(Services(*client, db(), clock).playback.resolveResume(moved, {}, series));
    EXPECT_EQ(other.localPlaybackPath(), QStringLiteral("http://cdn.test/pb101.ts"));
    EXPECT_EQ(server.requestsTo(pz999).size(), 1u);
    EXPECT_EQ(server.requestsTo(pb101).size(), 1u);

    server.respond("GET", kEpisodesPath, 503, R"({"error":"down"})");
    server.clearRequests();
    const Channel fromRow = ::waitFor(Services(*client, db(), clock).playback.resolveResume(row, {}, series));
    EXPECT_EQ(fromRow.localPlaybackPath(), QStringLiteral("http://cdn.test/pb101.ts"));
    EXPECT_EQ(server.requestsTo(pb101).size(), 1u);
}
