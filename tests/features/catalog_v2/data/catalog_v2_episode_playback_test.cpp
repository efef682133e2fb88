// Catalogue episodes played through the catalogue's services over a loopback backend and a real
// database: the synced episode is found in the listing, mirrored with its series and given its play
// address; a resume whose listing fails plays from its mirrored row, one without a row fails.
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
