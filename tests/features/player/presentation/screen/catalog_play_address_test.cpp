// A film of the server catalogue on real libmpv: its play address is asked for under the profile its
// version was listed for, opened with the headers the backend named for it, and asked for again before
// it plays once past its expiry.
#include "features/catalog_v2/data/catalog_v2_playback_resolver.h"
#include "features/catalog_v2/data/catalog_v2_repository.h"
#include "features/catalog_v2/data/catalog_v2_repository_playback_services.h"
#include "features/player/data/catalog_playback_resolution.h"
#include "features/player/presentation/route/player_route.h"
#include "features/player/presentation/route/player_route_arguments.h"
#include "features/player/presentation/screen/engine_player_screen_state.h"
#include "features/player/presentation/screen/player_audio_policies.h"

#include "core/database/database_test_support.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "features/player/providers/fake_player_environment.h"
#include "media_clips.h"
#include "task_wait.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <atomic>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Joins the base URL's /api, the profile p1 and the stream s7 of the film's catalogue address. The
// counting handler sits on this path alone, so a request for another profile or stream is not
// counted.
const std::string kPlayUrlPath = "/api/catalog/v2/p1/streams/s7/play-url";
const QString kPortalReferer = QStringLiteral("http://portal.test/");
const QString kPortalAgent = QStringLiteral("OrvikPortal/1.0 (catalogue)");

class CatalogPlayAddressTest : public DatabaseTest {
protected:
    CatalogPlayAddressTest()
    {
        serveMediaFile(server, "/play/77.ts", MediaClips::shared().transportStream(), "video/mp2t");
        // The answer is built per request, but expiresAt stays fixed for the whole test, so an
        // answer given after the clock moved on names the same moment. Qt::ISODate drops the
        // milliseconds, which can only bring the expiry slightly forward.
        server.on("POST", kPlayUrlPath, [this](const httplib::Request &, httplib::Response &response) {
            ++playUrlRequests;
            const QJsonObject answer{{"playUrl", server.url(QStringLiteral("/play/77.ts")).toString()},
                                     {"headers", QJsonObject{{"Referer", kPortalReferer}, {"User-Agent", kPortalAgent}}},
                                     {"expiresAt", expiresAt.toString(Qt::ISODate)}};
            response.set_content(QJsonDocument(answer).toJson().toStdString(), "application/json");
        });
        HttpClientOptions options;
        options.baseUrl = server.url(QStringLiteral("/api")).toString();
        // Each object is built on the ones before it, from the client up to the catalogue
        // services, so this order has to stay.
        client = std::make_unique<HttpClient>(std::make_shared<HttpTransport>(), options);
        repository = std::make_unique<CatalogV2Repository>(*client, clock);
        playUrls = std::make_unique<CatalogV2RepositoryPlaybackApi>(*repository);
        resolver = std::make_unique<CatalogV2PlaybackResolver>(*playUrls, clock);
        catalog = std::make_unique<CatalogV2RepositoryPlaybackServices>(*repository, seriesMirror, *resolver);
        film.id = 4;
        film.name = QStringLiteral("Orvik Nights");
        film.itemType = QStringLiteral("MOVIE");
        // A catalogue reference, not an address to open. The address that plays goes into
        // localPlaybackPath and this field keeps its value.
        film.streamUrl = QStringLiteral("catalog-v2://stream/s7");
    }

    // The film as the player route hands it on: its play address resolved unless a usable one is there.
    Channel routed(const Channel &channel)
    {
        // The expiry check has to come before the resolution: an outdated address still on the
        // channel would otherwise count as a usable one. When no path comes back, the channel is
        // returned as this check left it.
        const Channel current = withoutExpiredCatalogV2Address(channel, catalog.get(), clock.now());
        const std::optional<QString> path = ::waitFor(resolveCatalogV2StreamPlaybackPath(QStringLiteral("p1"), current, *catalog));
        if (!path)
            return current;
        ChannelPlayback playback;
        playback.localPlaybackPath = *path;
        return current.withPlayback(playback);
    }

    FakeHttpServer server;
    FakeClock clock;
    // Read from the clock while the members are initialised, so clock has to be declared above it.
    QDateTime expiresAt = clock.now().addSecs(600);
    // Atomic because the server's handler raises it while the test body reads it.
    std::atomic<int> playUrlRequests = 0;
    std::unique_ptr<HttpClient> client;
    std::unique_ptr<CatalogV2Repository> repository;
    std::unique_ptr<CatalogV2RepositoryPlaybackApi> playUrls;
    std::unique_ptr<CatalogV2PlaybackResolver> resolver;
    // Takes the database of the base fixture, and stands before catalog so that it is destroyed
    // after the services built on it.
    CatalogSeriesMirror seriesMirror{db(), clock};
    std::unique_ptr<CatalogV2RepositoryPlaybackServices> catalog;
    Channel film;
};

} // namespace

TEST_F(CatalogPlayAddressTest, ThePlayerOpensThePlayAddressWithTheBackendsHeaders)
{
    FakePlayerEnvironment environment;
    PlayerServices services;
    services.environment = &environment;
    // Real time for the screen, since nothing advances the fixture's clock here; the play address
    // is still dated and resolved on the fake one.
    services.clock = &Clock::system();
    // routed() puts only the address on the channel, no headers, so the screen gets the same
    // catalogue services that resolved it.
    services.catalog = catalog.get();
    services.headlessEngine = true;
    PlayerRouteInputs inputs;
    inputs.channel = routed(film);
    {
        // The inner scope destroys the screen before the wait at the end of the test.
        EnginePlayerScreenState screen(services, inputs);
        screen.start();

        // An error ends the wait too, so a failed open is reported with its detail instead of as a
        // timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.loading() || screen.hasError(); }, 20000));
        EXPECT_FALSE(screen.hasError()) << screen.errorDetail().toStdString();
        const std::vector<RecordedRequest> opened = server.requestsTo("/play/77.ts");
        // Without this check the loop below would pass when nothing was requested. The engine may
        // fetch the clip more than once, and every request has to carry both headers.
        ASSERT_FALSE(opened.empty());
        for (const RecordedRequest &request : opened) {
            EXPECT_EQ(request.header("Referer"), kPortalReferer.toStdString());
            EXPECT_EQ(request.header("User-Agent"), kPortalAgent.toStdString());
        }
    }
    // The audio passthrough check of the screen may still sleep between two looks at the track: at its
    // next wake it finds the screen gone and ends. The test lets that wake come, so that nothing is left
    // asleep when the program ends.
    QTest::qWait(int(2 * PlayerAudioPolicies::kPassthroughRetry.count()));
}

TEST_F(CatalogPlayAddressTest, AnExpiredPlayAddressIsAskedForAgainAndAFreshOneIsKept)
{
    const Channel first = routed(film);
    EXPECT_EQ(playUrlRequests, 1);
    // The server names the same address each time, so equal paths alone prove nothing; the
    // unchanged count shows that the fresh address was reused.
    EXPECT_EQ(routed(first).localPlaybackPath(), first.localPlaybackPath());
    EXPECT_EQ(playUrlRequests, 1);

    // One second past the 600 the address was given. Routing starts from first, which still
    // carries the old address, so a second request shows that it was discarded.
    clock.advance(601s);
    const Channel again = routed(first);
    EXPECT_EQ(playUrlRequests, 2);
    EXPECT_EQ(again.localPlaybackPath(), first.localPlaybackPath());
    EXPECT_EQ(again.streamUrl, film.streamUrl);
}

TEST_F(CatalogPlayAddressTest, TheRouteAsksUnderTheProfileTheVersionWasListedFor)
{
    // The active profile has no backend id here: only the version's own profile can ask.
    FakePlayerEnvironment environment;
    PlayerServices services;
    services.environment = &environment;
    services.clock = &clock;
    services.db = &db();
    services.catalog = catalog.get();
    // The gate below is handed no services of its own, so they are set for the whole process and
    // withdrawn after the loop.
    PlayerServices::overrideForTesting(services);
    struct Case {
        const char *name;
        std::optional<QString> listedFor;
        bool plays;
    };
    // The film is the same in both cases; only the listed profile differs. With p1 the gate ends
    // with resolved arguments, without a profile it has to report a failure.
    for (const Case &c : {Case{"listed for p1", QStringLiteral("p1"), true}, Case{"no profile", std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        PlayerRouteInputs inputs;
        inputs.channel = film;
        inputs.catalogV2ProfileId = c.listedFor;
        PlayerRouteArguments arguments(inputs);
        DownloadResolverGate gate;
        // The spy is attached before the arguments are set, so that a failure signalled during
        // that call is caught as well.
        QSignalSpy failures(&gate, &DownloadResolverGate::failed);
        gate.setArguments(&arguments);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !gate.resolving() || !failures.isEmpty(); }, 20000));
        EXPECT_EQ(failures.isEmpty(), c.plays);
        if (c.plays)
            EXPECT_EQ(gate.resolved()->inputs().channel->localPlaybackPath(), server.url(QStringLiteral("/play/77.ts")).toString());
    }
    PlayerServices::overrideForTesting(std::nullopt);
    // One request over both cases: the one for p1. The case without a profile fails without asking
    // this address.
    EXPECT_EQ(playUrlRequests, 1);
}
