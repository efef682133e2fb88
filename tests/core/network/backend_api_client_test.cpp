/*
 * Sends requests through a real HttpClient, with BackendApiClient and AuthRepository built on it,
 * to HTTP servers run by the test. The tests cover three things: renewing tokens after a 401,
 * replaying a transient failure once, and keeping backend headers away from other origins. Answers
 * travel over real sockets while replay delays run on the fake clock, so a test waits for the
 * client to be asleep before it moves time. Outcomes are read from the requests the server
 * recorded, the in-memory stores and the count of session events.
 */
#include "core/network/backend_api_client.h"

#include "core/config/api_config.h"
#include "core/config/app_client_info.h"
#include "features/auth/data/auth_repository.h"

#include "core/network/network_test_support.h"
#include "fake_clock.h"
#include "fake_http_server.h"
#include "in_memory_stores.h"
#include "log_capture.h"

#include <QJsonObject>
#include <QTest>

#include <atomic>

using namespace std::chrono_literals;

namespace {

const QString kApiKey = QStringLiteral("orvik") + QString(64, 'c');
// The pair the refresh endpoint hands out; its access token is the one unauthorizedUntilRenewed()
// accepts.
constexpr const char *kTokens = R"({"accessToken":"new-access","refreshToken":"new-refresh"})";

// Returns a value only so that a member initialiser can make the call.
bool pointConfigurationAt(const FakeHttpServer &backend)
{
    ApiConfig::overrideForTesting(backend.url(QStringLiteral("/api")).toString(), kApiKey);
    return true;
}

// Answers 401 until the request carries the renewed token; holds each 401 until `expected` requests
// wait, so that they all fail together.
FakeHttpServer::Handler unauthorizedUntilRenewed(std::atomic<int> &waiting, int expected)
{
    // Runs on the server's threads, hence the atomic. The counter is captured by reference and has
    // to outlive the requests.
    return [&waiting, expected](const httplib::Request &request, httplib::Response &response) {
        if (request.get_header_value("Authorization") == "Bearer new-access") {
            response.set_content(R"({"ok":true})", "application/json");
            return;
        }
        ++waiting;
        // Gives up after 5000 rounds of 1 ms and answers 401 anyway, so a request that does not
        // come cannot hang the test. The count is not lowered, so once it is reached later 401s go
        // out at once.
        for (int i = 0; i < 5000 && waiting < expected; ++i)
            std::this_thread::sleep_for(1ms);
        response.status = 401;
    };
}

} // namespace

class BackendClientTest : public ::testing::Test {
protected:
    BackendClientTest()
    {
        waitFor(AppClientInfo::initialize());
        backendClient.attachSession(&auth);
        waitFor(auth.saveTokens(QStringLiteral("old-access"), QStringLiteral("old-refresh")));
        // Counts each session event whatever its value, starting after the tokens above were
        // saved.
        QObject::connect(&auth, &AuthRepository::sessionEvent, [this](AuthSessionEvent) { ++signedOutEvents; });
    }

    // The client is sleeping before a replay (time-out watches are timers, not sleepers).
    void waitUntilReplayIsPending()
    {
        // Up to 20 s of real time, since the failing answer arrives over a socket. Advancing the
        // clock before the sleeper is there would not count towards its delay.
        ASSERT_TRUE(QTest::qWaitFor([this] { return clock.sleeperCount() == 1; }, 20000));
    }

    FakeHttpServer backend;
    // Members are initialised in order: the server must have its port first, and the configuration
    // must point at it before the clients below are built.
    bool configured = pointConfigurationAt(backend);
    FakeClock clock;
    InMemoryPreferencesStore preferences;
    InMemorySecureStore secureStore;
    HttpClient client{std::make_shared<HttpTransport>(clock)};
    BackendApiClient backendClient{client, preferences, [] { return 0.5; }};
    AuthRepository auth{client, preferences, secureStore};
    int signedOutEvents = 0;
};

TEST_F(BackendClientTest, ConcurrentUnauthorizedRequestsShareOneRefresh)
{
    std::atomic<int> waiting{0};
    backend.on("GET", "/api/items", unauthorizedUntilRenewed(waiting, 3));
    backend.on("POST", "/api/auth/refresh", [](const httplib::Request &, httplib::Response &response) {
        // Keeps the refresh running long enough for all three 401s to arrive during it; each has
        // to join it and not start another.
        std::this_thread::sleep_for(100ms);
        response.set_content(kTokens, "application/json");
    });
    LogCapture log;

    std::vector<QCoro::Task<HttpResponse>> requests;
    for (int i = 0; i < 3; ++i)
        requests.push_back(client.get(QStringLiteral("/items")));
    const std::vector<Settled<HttpResponse>> results = ::waitFor(settleAllTasks(std::move(requests)));

    for (const Settled<HttpResponse> &result : results) {
        ASSERT_TRUE(result.value);
        EXPECT_EQ(result.value->status, 200);
    }
    const auto refreshes = backend.requestsTo("/api/auth/refresh");
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].body, R"({"refreshToken":"old-refresh"})");
    EXPECT_EQ(refreshes[0].header("apikey"), kApiKey.toStdString());
    // The refresh identifies itself by the refresh token in its body; the expired access token
    // must not go along.
    EXPECT_FALSE(refreshes[0].hasHeader("Authorization"));

    const auto items = backend.requestsTo("/api/items");
    // Three refused requests and three repeats with the new token.
    ASSERT_EQ(items.size(), 6u);
    int renewed = 0;
    for (const RecordedRequest &request : items)
        renewed += request.header("Authorization") == "Bearer new-access" ? 1 : 0;
    EXPECT_EQ(renewed, 3);
    EXPECT_EQ(auth.accessToken(), "new-access");
    // The new pair must reach the secure store as well as memory, or the next start would load the
    // old one.
    EXPECT_EQ(secureStore.values().value("refresh_token"), "new-refresh");

    const QString logged = log.text();
    EXPECT_TRUE(logged.contains("[AUTH] starting token refresh"));
    // The log has to tell of the refresh without quoting either token pair or the key.
    for (const QString &secret : {QStringLiteral("old-access"), QStringLiteral("new-access"),
                                  QStringLiteral("old-refresh"), QStringLiteral("new-refresh"), kApiKey})
        EXPECT_FALSE(logged.contains(secret)) << secret.toStdString();
}

TEST_F(BackendClientTest, RefusedRefreshEndsTheSession)
{
    for (const int refusal : {401, 403}) {
        SCOPED_TRACE(refusal);
        // The previous round ended the session and wiped the tokens, so each round signs in anew.
        waitFor(auth.saveTokens(QStringLiteral("old-access"), QStringLiteral("old-refresh")));
        preferences.setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        signedOutEvents = 0;
        backend.respond("GET", "/api/me", 401, "{}");
        backend.respond("POST", "/api/auth/refresh", refusal, "{}");

        const auto result = settle(client.get(QStringLiteral("/me")));

        // The caller sees the 401 of its own request, even in the round where the refresh was
        // refused with 403.
        EXPECT_EQ(statusOf(result.errorAs<HttpError>()), 401);
        // The end of the session clears the token in memory, the stored one and the user id, and
        // is announced once.
        EXPECT_EQ(auth.accessToken(), std::nullopt);
        EXPECT_FALSE(secureStore.values().contains("access_token"));
        EXPECT_FALSE(preferences.containsKey(QStringLiteral("user_id")));
        EXPECT_EQ(signedOutEvents, 1);
    }
}

TEST_F(BackendClientTest, UnauthorizedRefreshPathEndsTheSessionWithoutRefreshing)
{
    // A path below the refresh endpoint. Renewing tokens because of a 401 from there could go
    // round in circles, so the session ends directly.
    backend.respond("GET", "/api/auth/refresh/status", 401, "{}");

    const auto result = settle(client.get(QStringLiteral("/auth/refresh/status")));

    EXPECT_EQ(statusOf(result.errorAs<HttpError>()), 401);
    EXPECT_TRUE(backend.requestsTo("/api/auth/refresh").empty());
    EXPECT_EQ(auth.accessToken(), std::nullopt);
    EXPECT_EQ(signedOutEvents, 1);
}

TEST_F(BackendClientTest, RenewedTokensThatCannotBeStoredAreNotASuccess)
{
    std::atomic<int> waiting{0};
    backend.on("GET", "/api/items", unauthorizedUntilRenewed(waiting, 1));
    backend.respond("POST", "/api/auth/refresh", 200, kTokens);
    // Set after the constructor stored the old pair, so the store still holds that pair while the
    // new one cannot be written.
    secureStore.failWrites = true;

    const auto failed = settle(client.get(QStringLiteral("/items")));

    EXPECT_EQ(statusOf(failed.errorAs<HttpError>()), 401);
    // The request is not repeated with the new token: a single one went out and its 401 is passed
    // on.
    EXPECT_EQ(backend.requestsTo("/api/items").size(), 1u);
    EXPECT_EQ(secureStore.values().value("access_token"), "old-access");
    EXPECT_EQ(signedOutEvents, 0);

    // The session goes on with the renewed pair held in memory.
    const auto next = settle(client.get(QStringLiteral("/items")));
    ASSERT_TRUE(next.value);
    EXPECT_EQ(next.value->status, 200);
    // Still the one refresh from before: the second request already carried the new token and had
    // no need to renew.
    EXPECT_EQ(backend.requestsTo("/api/auth/refresh").size(), 1u);
}

TEST_F(BackendClientTest, TransientRefreshFailureKeepsTheSession)
{
    backend.respond("GET", "/api/me", 401, "{}");
    backend.respond("POST", "/api/auth/refresh", 500, "{}");

    EXPECT_EQ(statusOf(settle(client.get(QStringLiteral("/me"))).errorAs<HttpError>()), 401);
    EXPECT_EQ(statusOf(settle(client.get(QStringLiteral("/me"))).errorAs<HttpError>()), 401);

    // A 500 says nothing about whether the refresh token is valid, so the tokens stay and the
    // second request tries a refresh of its own.
    EXPECT_EQ(backend.requestsTo("/api/auth/refresh").size(), 2u);
    EXPECT_EQ(auth.accessToken(), "old-access");
    EXPECT_EQ(signedOutEvents, 0);
}

TEST_F(BackendClientTest, TransientFailureIsReplayedOnceAfterItsDelay)
{
    struct Case {
        std::optional<std::string> retryAfter;
        std::chrono::milliseconds delay;
    };
    // The jitter source answers 0.5, so a delay without Retry-After is 1000 ms plus 10 %.
    for (const Case &c : std::vector<Case>{{"30", 10'000ms}, {"2", 2'000ms}, {std::nullopt, 1'100ms}}) {
        SCOPED_TRACE(c.retryAfter.value_or("none"));
        // The counts below are for one case, so the requests of the one before are dropped.
        backend.clearRequests();
        httplib::Headers headers;
        if (c.retryAfter)
            headers.emplace("Retry-After", *c.retryAfter);
        backend.respond("GET", "/api/flaky", 503, "{}", "application/json", headers);

        // Started but not awaited, as it can finish only after the clock has moved.
        QCoro::Task<Settled<HttpResponse>> request = settleTask(client.get(QStringLiteral("/flaky")));
        waitUntilReplayIsPending();
        // One millisecond short of the delay: the replay must not have gone out yet.
        clock.advance(c.delay - 1ms);
        EXPECT_EQ(backend.requestsTo("/api/flaky").size(), 1u);
        clock.advance(1ms);
        const Settled<HttpResponse> result = ::waitFor(std::move(request));

        // The replay fails as well and that failure goes to the caller; two requests in all, so
        // there is no second replay.
        EXPECT_EQ(statusOf(result.errorAs<HttpError>()), 503);
        EXPECT_EQ(backend.requestsTo("/api/flaky").size(), 2u);
        clock.advance(60s);
    }
}

TEST_F(BackendClientTest, RequestsThatAreNotSafeToRepeatAreNeverReplayed)
{
    // Even an explicit Retry-After does not make a POST repeatable.
    backend.respond("POST", "/api/things", 503, "{}", "application/json", {{"Retry-After", "1"}});
    backend.respond("DELETE", "/api/things", 503, "{}");
    HttpRequest post = HttpRequest::withJson("POST", QStringLiteral("/things"), QJsonDocument(QJsonObject{}));
    HttpRequest remove = HttpRequest::get(QStringLiteral("/things"));
    remove.method = "DELETE";

    EXPECT_EQ(statusOf(settle(client.send(post)).errorAs<HttpError>()), 503);
    EXPECT_EQ(statusOf(settle(client.send(remove)).errorAs<HttpError>()), 503);

    // One POST and one DELETE. Nothing advances the clock here, so a replay waiting out its delay
    // would also keep settle() from returning.
    EXPECT_EQ(backend.requestsTo("/api/things").size(), 2u);
}

TEST_F(BackendClientTest, DisabledRetriesPassTheFailureOnAtOnce)
{
    backend.respond("GET", "/api/report", 503, "{}");
    HttpRequest request = HttpRequest::get(QStringLiteral("/report"));
    // The same GET with a 503 would be replayed without this extra, as for /flaky.
    request.extras.insert(QStringLiteral("disableRetries"), true);

    EXPECT_EQ(statusOf(settle(client.send(request)).errorAs<HttpError>()), 503);
    EXPECT_EQ(backend.requestsTo("/api/report").size(), 1u);
}

TEST_F(BackendClientTest, BackendHeadersGoOnlyToTheBackendOrigin)
{
    FakeHttpServer provider;
    backend.respond("GET", "/api/profiles", 200, "[]");
    provider.respond("GET", "/list.m3u", 200, "#EXTM3U", "audio/x-mpegurl");

    // A relative path is resolved against the configured backend; the next request gives a full
    // address on another server.
    ASSERT_TRUE(settle(client.get(QStringLiteral("/profiles"))).value);
    ASSERT_TRUE(settle(client.get(provider.url(QStringLiteral("/list.m3u")).toString())).value);

    const RecordedRequest toBackend = backend.requestsTo("/api/profiles").at(0);
    EXPECT_EQ(toBackend.header("apikey"), kApiKey.toStdString());
    EXPECT_EQ(toBackend.header("Authorization"), "Bearer old-access");
    EXPECT_EQ(toBackend.header("X-App-Platform"), "windows");
    EXPECT_TRUE(toBackend.hasHeader("X-App-Version"));
    EXPECT_EQ(toBackend.header("Accept"), "application/json");
    // Searched for, not compared, so further encodings may follow in the list.
    EXPECT_NE(toBackend.header("Accept-Encoding").find("gzip, deflate"), std::string::npos);

    // Same host, other port: not the backend.
    const RecordedRequest toProvider = provider.requestsTo("/list.m3u").at(0);
    for (const char *name : {"apikey", "Authorization", "X-App-Version", "X-App-Platform"})
        EXPECT_FALSE(toProvider.hasHeader(name)) << name;
}
