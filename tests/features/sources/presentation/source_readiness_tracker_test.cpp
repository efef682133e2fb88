// The source gate's readiness tracking against a loopback backend and a fake clock: a running ingest
// holds an Xtream profile on the preparation screen and is polled (2 s, then 15 s after 90 s) until the
// catalogue is published; a backend without readiness never holds; a failed poll stops polling until
// Retry; a stored answer serves the other features before the first answer; an answer for a profile
// that is no longer active is dropped; "Watch live TV" lets the user through only on Live TV.
#include "core/navigation/navigation_index.h"
#include "core/network/http_client.h"
#include "core/storage/in_memory_preferences_store.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "features/sources/data/source_gate_services.h"
#include "features/sources/presentation/source_readiness_tracker.h"
#include "signed_in_session.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// The repository and the HTTP client are the real ones, pointed at the loopback backend. Only the
// clock, the session and the store are test versions, and the counters show what the tracker asked
// of the application.
class ReadinessServices final : public SourceGateServices {
public:
    explicit ReadinessServices(const FakeHttpServer &backend) { http.options().baseUrl = backend.url(QStringLiteral("/")).toString(); }

    std::unique_ptr<ProviderIngestReadinessRepository> readinessRepository(bool withStore) override
    {
        // Without the store the repository gets a null pointer, so the tracker decides per call
        // whether stored answers take part.
        return std::make_unique<ProviderIngestReadinessRepository>(http, session, withStore ? &preferences : nullptr);
    }
    QCoro::Task<bool> hasLocalVod(qint64) override { co_return localVod; }
    QCoro::Task<> refreshActiveProfile() override
    {
        ++profileRefreshes;
        co_return;
    }
    void invalidateCatalogue() override { ++catalogueReloads; }
    QCoro::Task<PlaylistSourceHealthResult> checkSourceHealth(Playlist) override { co_return PlaylistSourceHealthResult{}; }
    bool offlineModeAvailable() const override { return false; }
    void forceOffline() override {}
    Clock &clock() override { return fakeClock; }

    HttpClient http;
    FixedSession session;
    InMemoryPreferencesStore preferences;
    FakeClock fakeClock;
    bool localVod = false;
    int profileRefreshes = 0;
    int catalogueReloads = 0;
};

// Builds the answer for one Xtream source, x1. The published version follows the flag, 1 when
// published and null otherwise, so the two fields cannot contradict each other.
std::string answer(const char *status, bool published, bool canOpenLive = true)
{
    return QStringLiteral(R"({"serverNow":"2026-01-15T12:00:00Z","sources":[{"providerSourceId":"x1","type":"XTREAM","requiresInitialPreparation":true,)"
                          R"("ingestStatus":"%1","hasPublishedCatalog":%2,"publishedVersion":%3,"canOpenLive":%4}]})")
        .arg(QString::fromLatin1(status), published ? QStringLiteral("true") : QStringLiteral("false"), published ? QStringLiteral("1") : QStringLiteral("null"),
             canOpenLive ? QStringLiteral("true") : QStringLiteral("false"))
        .toStdString();
}

QList<Playlist> xtreamSources(qint64 profileId)
{
    Playlist xtream;
    xtream.id = 7;
    xtream.profileId = profileId;
    xtream.type = QStringLiteral("XTREAM");
    xtream.url = QStringLiteral("http://portal.test");
    return {xtream};
}

class ReadinessTrackerTest : public ::testing::Test {
protected:
    // The navigation index is one object for the whole process, and a test may leave it on another
    // destination, so each test starts from home.
    void SetUp() override { NavigationIndex::instance().setCurrentIndex(NavigationIndex::home); }

    // What the gate does on each rebuild.
    CatalogGateDecision build(qint64 profileId = 1, const QString &backendId = QStringLiteral("bp1"))
    {
        // The order matters: the active profile is set before anything is seeded or fetched for
        // it, and the gate is read last, so that it reflects this rebuild. The whole gate is kept
        // for tests that need more than the decision.
        tracker.syncActiveProfile(profileId);
        tracker.seedOnceProfileKnown(profileId, backendId);
        const QList<Playlist> sources = xtreamSources(profileId);
        tracker.ensureCatalogReadiness(sources, backendId, profileId);
        lastGate = tracker.catalogGate(false, sources, profileId, NavigationIndex::instance().currentIndex());
        return lastGate.decision;
    }
    std::size_t fetches() const { return backend.requestsTo("/provider-sources/readiness").size(); }
    // Rebuilds after every change, as the gate does, until the decision is `expected`.
    bool settlesOn(CatalogGateDecision expected, qint64 profileId = 1, const QString &backendId = QStringLiteral("bp1"))
    {
        // Each turn of the wait rebuilds, so the wait itself drives the tracker. The decision
        // alone is not enough: preparing is returned both before the first answer and after a
        // running one, so no fetch may be under way either.
        return QTest::qWaitFor([&] { return build(profileId, backendId) == expected && !tracker.isFetching(); }, 20000);
    }
    bool fetchesReach(std::size_t count)
    {
        // Does not rebuild, so requests counted here come from timers or earlier calls. Waiting
        // for the fetch to end ensures that the answer has arrived and not just that the request
        // was sent.
        return QTest::qWaitFor([&] { return fetches() >= count && !tracker.isFetching(); }, 20000);
    }

    // The declaration order is needed: the services read the backend's address when constructed,
    // and the tracker is built from the services and the published state. Destruction runs the
    // other way, the tracker first.
    FakeHttpServer backend;
    ReadinessServices services{backend};
    ProviderIngestReadinessState published;
    SourceReadinessTracker tracker{services, published};
    SourceReadinessTracker::Gate lastGate;
};

} // namespace

TEST_F(ReadinessTrackerTest, ARunningIngestHoldsTheProfileAndIsPolledUntilTheCatalogueIsPublished)
{
    backend.respond("GET", "/provider-sources/readiness", 200, answer("running", false));
    EXPECT_EQ(build(), CatalogGateDecision::preparing) << "the first answer is awaited on the preparation screen";
    ASSERT_TRUE(fetchesReach(1));
    // The backend is asked with its own id for the profile, bp1, and not with the local number 1.
    EXPECT_EQ(backend.requestsTo("/provider-sources/readiness").at(0).params.find("profileId")->second, "bp1");
    ASSERT_TRUE(settlesOn(CatalogGateDecision::preparing));
    EXPECT_TRUE(lastGate.canOpenLive);
    // The answer is published even though nothing can be used yet: other features see the state,
    // while the catalogue stays closed to them.
    ASSERT_TRUE(published.value());
    EXPECT_EQ(published.value()->profileId, QStringLiteral("bp1"));
    EXPECT_FALSE(published.canUsePublishedXtreamCatalog(QStringLiteral("bp1")));

    // 2 s apart during the first 90 s of the wait, then 15 s apart.
    services.fakeClock.advance(std::chrono::milliseconds(1900));
    EXPECT_EQ(fetches(), 1u);
    services.fakeClock.advance(std::chrono::milliseconds(100));
    ASSERT_TRUE(fetchesReach(2));
    // The first poll came at 2 s. These 44 rounds of 2 s add 88 s, which makes 90 s, and the
    // expected count runs from 3 to 46. Each fetch must finish before the clock moves on, as the
    // next timer depends on it.
    for (int i = 0; i < 44; ++i) {
        services.fakeClock.advance(std::chrono::seconds(2));
        ASSERT_TRUE(fetchesReach(3 + i));
    }
    ASSERT_TRUE(tracker.isPolling());
    const std::size_t before = fetches();
    services.fakeClock.advance(std::chrono::seconds(14));
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), before) << "from 90 s on the wait is 15 s";

    // Set while 14 of the 15 s have passed, so the next poll, one second later, is the one that
    // finds the catalogue published.
    backend.respond("GET", "/provider-sources/readiness", 200, answer("completed", true));
    services.fakeClock.advance(std::chrono::seconds(1));
    ASSERT_TRUE(settlesOn(CatalogGateDecision::passThrough));
    EXPECT_TRUE(published.canUsePublishedXtreamCatalog(QStringLiteral("bp1")));
    // The permission belongs to the profile that was answered for; another id gets nothing from
    // it.
    EXPECT_FALSE(published.canUsePublishedXtreamCatalog(QStringLiteral("bp2")));
    EXPECT_GE(services.catalogueReloads, 1);
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::home);
    EXPECT_FALSE(tracker.isPolling()) << "nothing runs any more";
}

TEST_F(ReadinessTrackerTest, ABackendWithoutReadinessNeverHoldsAndIsNotAskedAgain)
{
    backend.respond("GET", "/provider-sources/readiness", 404, R"({"statusCode":404})");
    build();
    ASSERT_TRUE(settlesOn(CatalogGateDecision::passThrough));
    // Time passing and repeated rebuilds are the two ways to a new request, and both are tried
    // before the count is checked.
    services.fakeClock.advance(std::chrono::seconds(60));
    for (int i = 0; i < 5; ++i)
        build();
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), 1u);
    EXPECT_FALSE(published.value());
}

TEST_F(ReadinessTrackerTest, AFailedPollStopsPollingUntilRetryAndAFailedIngestIsRequestedAgain)
{
    backend.respond("GET", "/provider-sources/readiness", 200, answer("running", false));
    build();
    ASSERT_TRUE(settlesOn(CatalogGateDecision::preparing));
    ASSERT_TRUE(fetchesReach(1));

    // A 503 is treated differently from the 404 above: it shows an error and does not let the user
    // through.
    backend.respond("GET", "/provider-sources/readiness", 503, "{}");
    services.fakeClock.advance(std::chrono::seconds(2));
    ASSERT_TRUE(settlesOn(CatalogGateDecision::readinessError));
    const std::size_t afterFailure = fetches();
    // Thirty polling intervals of 2 s, so a timer left running would have fired.
    services.fakeClock.advance(std::chrono::seconds(60));
    for (int i = 0; i < 5; ++i)
        build();
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), afterFailure) << "neither polls nor rebuilds ask again after a failure";

    backend.respond("GET", "/provider-sources/readiness", 200, answer("failed", false));
    tracker.retryReadiness();
    ASSERT_TRUE(settlesOn(CatalogGateDecision::ingestFailure));
    // Retry costs exactly one request; the failed ingest it finds shows a different error from the
    // failed request before.
    EXPECT_EQ(fetches(), afterFailure + 1);

    // Both replies are in place before the retry, which posts the new ingest and then reads the
    // readiness again.
    backend.respond("POST", "/provider-sources/x1/ingest", 202, "{}");
    backend.respond("GET", "/provider-sources/readiness", 200, answer("queued", false));
    tracker.retryFailedIngest();
    ASSERT_TRUE(settlesOn(CatalogGateDecision::preparing));
    ASSERT_EQ(backend.requestsTo("/provider-sources/x1/ingest").size(), 1u);
    EXPECT_EQ(backend.requestsTo("/provider-sources/x1/ingest").at(0).body, R"({"clientMutationId":"retry:x1:0:0"})");
    EXPECT_TRUE(tracker.isPolling());
}

TEST_F(ReadinessTrackerTest, AProfileWithoutBackendIdShowsTheErrorAndRetryRefreshesTheProfile)
{
    // Without a backend id there is nothing to ask for: the gate starts on the preparation screen
    // and turns to the error without a single request.
    EXPECT_EQ(build(1, QString()), CatalogGateDecision::preparing);
    ASSERT_TRUE(settlesOn(CatalogGateDecision::readinessError, 1, QString()));
    EXPECT_EQ(fetches(), 0u);
    backend.respond("GET", "/provider-sources/readiness", 200, answer("completed", true));
    tracker.retryReadiness();
    // Retry refreshes the profile here, since repeating the request could not help. The next line
    // passes bp1 to play the refreshed profile.
    ASSERT_TRUE(QTest::qWaitFor([&] { return services.profileRefreshes == 1; }, 20000));
    // The refreshed profile now has its backend id.
    ASSERT_TRUE(settlesOn(CatalogGateDecision::passThrough));
    EXPECT_EQ(fetches(), 1u);
}

TEST_F(ReadinessTrackerTest, AStoredAnswerServesOtherFeaturesWhileTheGateWaitsForARealOne)
{
    // The stored answer says completed and the backend says running, so each expectation shows
    // which of the two it came from. It must be stored before the first build, which does the
    // seeding.
    services.preferences.setString(ProviderIngestReadinessRepository::storageKey(QStringLiteral("bp1")), QString::fromStdString(answer("completed", true)));
    // The delay is in real time and leaves room for the stored answer to be published first.
    backend.respondAfter(std::chrono::milliseconds(300), "GET", "/provider-sources/readiness", 200, answer("running", false));
    EXPECT_EQ(build(), CatalogGateDecision::preparing);
    ASSERT_TRUE(QTest::qWaitFor([&] { return published.value() != nullptr; }, 20000));
    EXPECT_TRUE(published.canUsePublishedXtreamCatalog(QStringLiteral("bp1"))) << "seeded from the stored answer";
    EXPECT_EQ(build(), CatalogGateDecision::preparing) << "the gate itself waits for a real answer";

    // The user switches profile while the answer is on its way: it is dropped.
    tracker.syncActiveProfile(2);
    ASSERT_TRUE(fetchesReach(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return published.value() == nullptr; }, 20000));
    // Longer than the 300 ms delay, so the late answer has arrived by now and would have been
    // published if it were not dropped.
    QTest::qWait(500);
    EXPECT_EQ(published.value(), nullptr);
}

TEST_F(ReadinessTrackerTest, WatchingLiveTvLetsTheUserThroughOnlyOnLiveTv)
{
    backend.respond("GET", "/provider-sources/readiness", 200, answer("running", false));
    build();
    ASSERT_TRUE(settlesOn(CatalogGateDecision::preparing));
    // Besides granting the passage, this call moves the navigation to Live TV itself.
    tracker.openLiveDuringPreparation(1);
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv);
    EXPECT_EQ(build(), CatalogGateDecision::passThrough);
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::movies);
    EXPECT_EQ(build(), CatalogGateDecision::preparing) << "another destination brings the preparation back";
    NavigationIndex::instance().setCurrentIndex(NavigationIndex::liveTv);
    // The permission outlives the detour: returning to Live TV passes without a second call.
    EXPECT_EQ(build(), CatalogGateDecision::passThrough);

    backend.respond("GET", "/provider-sources/readiness", 200, answer("completed", true));
    tracker.refreshForCurrentProfile();
    ASSERT_TRUE(settlesOn(CatalogGateDecision::passThrough));
    // The gate already let the user through on Live TV, so the decision above does not prove that
    // the new answer arrived. The published state does.
    ASSERT_TRUE(QTest::qWaitFor([&] { return published.canUsePublishedXtreamCatalog(QStringLiteral("bp1")); }, 20000));
    EXPECT_EQ(NavigationIndex::instance().currentIndex(), NavigationIndex::liveTv) << "the end of the preparation leaves the user on Live TV";
}

TEST_F(ReadinessTrackerTest, NoPollInTheBackgroundAndAFetchOnResume)
{
    backend.respond("GET", "/provider-sources/readiness", 200, answer("running", false));
    build();
    ASSERT_TRUE(settlesOn(CatalogGateDecision::preparing));
    ASSERT_TRUE(tracker.isPolling());
    tracker.setForeground(false);
    EXPECT_FALSE(tracker.isPolling());
    // Fifteen polling intervals pass in the background without a request.
    services.fakeClock.advance(std::chrono::seconds(30));
    QCoreApplication::processEvents();
    EXPECT_EQ(fetches(), 1u);
    tracker.setForeground(true);
    // The clock is not moved after the resume, so this second request comes from the resume and
    // not from a poll timer.
    ASSERT_TRUE(fetchesReach(2));
}

TEST_F(ReadinessTrackerTest, LocalMoviesOrSeriesNeverHoldTheProfile)
{
    // Set before the first build, because the tracker asks for local films and series while it
    // works out the decision.
    services.localVod = true;
    backend.respond("GET", "/provider-sources/readiness", 200, answer("running", false));
    build();
    ASSERT_TRUE(settlesOn(CatalogGateDecision::passThrough));
    EXPECT_TRUE(published.value()) << "readiness is still published for the other features";
}
