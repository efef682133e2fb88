/*
 * Runs the playlist source health checker against a loopback HTTP server and compares its results
 * and log lines with expected ones. The fixture builds one server, one hand-advanced clock and one
 * transport that both parsers and the checker share; a test scripts the server's answers, starts a
 * check, then waits for its task. Timeouts follow that clock, so a test that needs one to expire
 * must advance it. Handlers that hold back an answer run on the server's threads and watch an
 * atomic flag, which the fixture's destructor sets at the latest.
 */
#include "features/playlist/data/playlist_source_health.h"

#include "core/config/user_agent_resolver.h"
#include "core/l10n/app_language.h"
#include "core/storage/in_memory_preferences_store.h"

#include "fake_clock.h"
#include "fake_http_server.h"
#include "log_capture.h"
#include "task_wait.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>

using namespace std::chrono_literals;
using Failure = SourceHealthFailure;

namespace {

// Sent as the Xtream password and inside an M3U link's query; the logging test then searches
// messages and log text for it, so it must be a text that would not turn up there by chance.
constexpr auto kPassword = "s3cret-pass";

// A link nothing listens on once its server is gone.
QString refusedLink()
{
    // The temporary server lives until the end of this full expression: the address is built while
    // it still has a port, and the server is gone before the caller uses the string.
    return FakeHttpServer().url(QStringLiteral("/list.m3u")).toString();
}

// The .invalid top-level domain is reserved and never resolves, so this link fails at name
// resolution, where refusedLink() fails at the connection.
const QString kUnresolvedLink = QStringLiteral("http://orvik-source-health.invalid/list.m3u");

// What every check answers; the fields only some checks set are compared by their tests.
struct Outcome {
    bool healthy;
    // Empty when the result carries no HTTP status: on a timeout or a failed connection, but also
    // for an Xtream portal that answered 200.
    std::optional<int> status;
    QString message;
    // Empty for a healthy source, and also for a new link that answers 200 with a web page: that
    // one is unhealthy without any failure kind.
    std::optional<SourceHealthFailure> failure;
};

// The id and name are the ones m3uSource() sets, and xtreamSource() starts from it, so they hold
// for both kinds of source. The expectations do not stop the test, so one mismatch still lets the
// other fields be reported.
void expectOutcome(const PlaylistSourceHealthResult &result, const Outcome &expected)
{
    EXPECT_EQ(result.playlistId, 7);
    EXPECT_EQ(result.playlistName, "Salon");
    EXPECT_EQ(result.healthy, expected.healthy);
    EXPECT_EQ(result.statusCode, expected.status);
    EXPECT_EQ(result.message, expected.message);
    EXPECT_EQ(result.failure, expected.failure);
}

} // namespace

class SourceHealthTest : public ::testing::Test {
protected:
    // The texts below are the French ones; one test switches to English.
    SourceHealthTest() { preferences.setString(QString::fromLatin1(kLanguagePreferenceKey), QStringLiteral("fr")); }
    // Runs before the members are destroyed, so a handler still looping in holdAnswers() leaves at
    // its next turn instead of using up its 5000 turns.
    ~SourceHealthTest() override { released = true; }

    Playlist m3uSource(const QString &link) const
    {
        Playlist playlist;
        playlist.id = 7;
        playlist.name = QStringLiteral("Salon");
        playlist.type = QStringLiteral("M3U");
        playlist.url = link;
        return playlist;
    }
    // Built on m3uSource() to keep the id and name expectOutcome() checks. The default user name
    // holds a space, and the address ends in "/".
    Playlist xtreamSource(const QString &username = QStringLiteral("jean dupont")) const
    {
        Playlist playlist = m3uSource(server.url(QStringLiteral("/")).toString());
        playlist.type = QStringLiteral("XTREAM");
        playlist.username = username;
        playlist.password = QString::fromLatin1(kPassword);
        return playlist;
    }
    QString link(const QString &path) const { return server.url(path).toString(); }

    PlaylistSourceHealthResult check(const Playlist &playlist)
    {
        // The leading :: turns off argument-dependent lookup, which would also bring in QCoro's
        // own waitFor for a QCoro::Task argument.
        return ::waitFor(checker.checkPlaylistSourceHealth(playlist));
    }
    PlaylistSourceHealthResult checkNewLink(const QString &newLink)
    {
        // The probe waits on the clock before it would try the proxy.
        QTimer ticker;
        // Each tick, every 10 ms of real time, moves the fake clock by a whole probe delay. The
        // timer needs a running event loop, so it ticks during the wait below, and it ends with
        // this function.
        QObject::connect(&ticker, &QTimer::timeout, [this] { clock.advance(M3UParser::kProxyProbeDelay); });
        ticker.start(10);
        return ::waitFor(checker.checkNewM3uLink(m3uSource(newLink), CancelToken()));
    }

    // Holds the answer until the test ends, so that only the clock can end the wait.
    void holdAnswers(const std::string &method, const std::string &path)
    {
        server.on(method, path, [this](const httplib::Request &, httplib::Response &response) {
            // The turn limit ends the loop after roughly five seconds even if the flag is never
            // set.
            for (int i = 0; i < 5000 && !released; ++i)
                std::this_thread::sleep_for(1ms);
            response.set_content("late", "text/plain");
        });
    }

    FakeHttpServer server;
    // Members are built in the order they are declared: the clock has to come before the
    // transport, the parsers and the checker, which all receive it, and destruction runs the other
    // way round.
    FakeClock clock;
    // Shared ownership also gives the timeout test its measure: the use count shows whether a
    // request left behind still holds the transport.
    std::shared_ptr<HttpTransport> transport = std::make_shared<HttpTransport>(clock);
    InMemoryPreferencesStore preferences;
    XtreamParser xtreamParser{transport, &preferences, clock};
    M3UParser m3uParser{transport, nullptr, clock};
    PlaylistSourceHealthChecker checker{transport, xtreamParser, m3uParser, preferences, clock};
    // Atomic because the test's thread sets it while the server's threads read it.
    std::atomic<bool> released{false};
};

// A check asks with HEAD first. When that answers 200 it stops there; for the other statuses
// listed it sends a GET for the first bytes, and the status of that GET decides.
TEST_F(SourceHealthTest, M3uSourceIsJudgedByTheStatusOfItsHeadersOrFirstBytes)
{
    struct Case {
        const char *name;
        int headStatus;
        int getStatus;
        Outcome outcome;
    };
    // In "headers answer" the GET would give 500, yet the result is 200 because no GET is sent. In
    // "gone" the HEAD gives 405 and the GET 404, and the result reports 404.
    const std::vector<Case> cases = {
        {"headers answer", 200, 500, {true, 200, "Source M3U accessible", std::nullopt}},
        {"ranged read answers", 405, 206, {true, 206, "Source M3U accessible", std::nullopt}},
        {"login required", 401, 401, {false, 401, "Authentification requise", Failure::http}},
        {"forbidden", 403, 403, {false, 403, "Acces refuse", Failure::http}},
        {"gone", 405, 404, {false, 404, "Ressource introuvable", Failure::http}},
        {"server error", 500, 500, {false, 500, "Erreur serveur", Failure::http}},
        {"unavailable", 503, 503, {false, 503, "Service indisponible", Failure::http}},
        {"other status", 410, 410, {false, 410, "HTTP 410", Failure::http}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The server is shared by all cases, so without this the request count below would include
        // those of earlier cases.
        server.clearRequests();
        server.respond("HEAD", "/list.m3u", c.headStatus, "", "audio/x-mpegurl");
        server.respond("GET", "/list.m3u", c.getStatus, "#EXTM3U\n", "audio/x-mpegurl");

        const PlaylistSourceHealthResult result = check(m3uSource(link(QStringLiteral("/list.m3u"))));

        expectOutcome(result, c.outcome);
        EXPECT_FALSE(result.suggestsDnsReview);
        const std::vector<RecordedRequest> requests = server.requests();
        // An assertion that ends the test, since front() on an empty list would be undefined
        // behaviour.
        ASSERT_EQ(requests.size(), c.headStatus == 200 ? 1u : 2u);
        EXPECT_EQ(requests.front().method, "HEAD");
        EXPECT_EQ(requests.front().header("User-Agent"), UserAgentResolver::kLastResort);
        if (requests.size() == 2) {
            EXPECT_EQ(requests.back().method, "GET");
            // Both ends of a byte range are inclusive, so this asks for 2048 bytes.
            EXPECT_EQ(requests.back().header("Range"), "bytes=0-2047");
        }
    }
}

TEST_F(SourceHealthTest, AServerIgnoringTheRangeIsNotReadToTheEnd)
{
    server.respond("HEAD", "/huge.m3u", 405, "");
    // Shared because the server keeps the handler beyond this test's body: the loop may end only
    // when the fixture's destructor sets the flag, and it then still writes to sentAll.
    const auto sentAll = std::make_shared<std::atomic<bool>>(false);
    // Sends more than the first bytes, then holds the rest of the playlist until the test ends.
    server.on("GET", "/huge.m3u", [this, sentAll](const httplib::Request &, httplib::Response &response) {
        // A status set here keeps the server from serving the range itself.
        response.status = 200;
        response.set_chunked_content_provider("application/octet-stream",
                                              [this, sentAll](size_t, httplib::DataSink &sink) {
                                                  // 8 + 4096 = 4104 bytes, twice the 2048 asked for
                                                  // and a little more, so the check has all it wants
                                                  // before the hold begins.
                                                  const std::string start = "#EXTM3U\n" + std::string(4096, '#');
                                                  sink.write(start.data(), start.size());
                                                  for (int i = 0; i < 5000 && !released; ++i)
                                                      std::this_thread::sleep_for(1ms);
                                                  *sentAll = true;
                                                  sink.done();
                                                  return true;
                                              });
    });

    const PlaylistSourceHealthResult result = check(m3uSource(link(QStringLiteral("/huge.m3u"))));

    EXPECT_TRUE(result.healthy);
    EXPECT_EQ(result.statusCode, 200);
    // Still false, so the result came while the server was holding the rest of the body back.
    EXPECT_FALSE(*sentAll);
}

// Both cases give the same message and the same failure kind; the hint alone tells a host that
// refuses from a name that does not resolve.
TEST_F(SourceHealthTest, UnreachableProvidersBecomeResultsWithANameResolutionHint)
{
    struct Case {
        const char *name;
        QString link;
        bool suggestsDnsReview;
    };
    const std::vector<Case> cases = {
        {"refused connection", refusedLink(), false},
        {"host that does not resolve", kUnresolvedLink, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);

        const PlaylistSourceHealthResult result = check(m3uSource(c.link));

        expectOutcome(result, {false, std::nullopt, "Erreur de connexion réseau", Failure::connection});
        EXPECT_EQ(result.suggestsDnsReview, c.suggestsDnsReview);
    }
}

// Each source is held at the request it starts with: HEAD on the list for M3U, the account request
// for Xtream. Both end in the same result, after different waits.
TEST_F(SourceHealthTest, ASilentProviderTimesOutOnTheClock)
{
    holdAnswers("HEAD", "/silent.m3u");
    holdAnswers("GET", "/player_api.php");
    struct Case {
        const char *name;
        Playlist source;
        std::chrono::seconds timeout;
    };
    const std::vector<Case> cases = {
        {"m3u, default wait", m3uSource(link(QStringLiteral("/silent.m3u"))),
         PlaylistSourceHealthChecker::kDefaultTimeout},
        {"xtream, start-up wait", xtreamSource(), PlaylistSourceHealthChecker::kStartupTimeout},
    };
    // Taken before any check runs, as the level the count must come back to at the end.
    const long usersBefore = transport.use_count();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();

        QCoro::Task<PlaylistSourceHealthResult> pending = checker.checkPlaylistSourceHealth(c.source, c.timeout);
        // The clock may move only once the request has reached the server; advanced earlier, it
        // could pass before the wait being tested has begun.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !server.requests().empty(); }, 20000));
        // The notice that the request went out comes from the network thread a moment later.
        QTest::qWait(50);
        // Stops one second short of the timeout. The short real wait that follows lets the event
        // loop deliver an expiry that came too soon, which isReady() would show; the last second
        // then completes the timeout exactly.
        clock.advance(c.timeout - 1s);
        QTest::qWait(20);
        EXPECT_FALSE(pending.isReady());
        clock.advance(1s);
        const PlaylistSourceHealthResult result = ::waitFor(std::move(pending));

        expectOutcome(result, {false, std::nullopt, "Timeout réseau", Failure::timeout});
        // A timeout raises the hint as an unresolved name does, unlike a refused connection.
        EXPECT_TRUE(result.suggestsDnsReview);
    }
    // The account request left behind ends once the portal answers; it must not outlive the clock.
    released = true;
    // Running the event loop lets the late answer be handled; the use count falls back to its
    // first value once nothing extra holds the transport.
    EXPECT_TRUE(QTest::qWaitFor([&] { return transport.use_count() == usersBefore; }, 20000));
}

// With a 200 answer the body decides and no status code is reported. With another status that code
// decides, whatever the body says.
TEST_F(SourceHealthTest, XtreamPortalIsAskedForItsAccount)
{
    struct Case {
        const char *name;
        int status;
        std::string body;
        Outcome outcome;
        // Set by the expired case alone: an active account leaves it empty too.
        std::optional<QString> accountStatus = std::nullopt;
    };
    const Outcome accessible{true, std::nullopt, "Source Xtream accessible", std::nullopt};
    const Outcome refused{false, std::nullopt, "Identifiants Xtream invalides", Failure::invalidCredentials};
    // "auth" refuses as the number 0 and as the text "0". "Expired" comes out in lower case in
    // both the message and the account status. A body without user_info counts as accessible. A
    // 401 whose body also says "auth":0 is reported as an HTTP failure, not as invalid
    // credentials.
    const std::vector<Case> cases = {
        {"active account", 200, R"({"user_info":{"auth":1,"status":"Active"},"server_info":{}})", accessible},
        {"wrong password", 200, R"({"user_info":{"auth":0}})", refused},
        {"refusal as text", 200, R"({"user_info":{"auth":"0"}})", refused},
        {"expired account",
         200,
         R"({"user_info":{"auth":1,"status":"Expired"}})",
         {false, std::nullopt, "Compte Xtream expired", Failure::accountInactive},
         "expired"},
        {"answer without account", 200, "[]", accessible},
        {"refused by status",
         401,
         R"({"user_info":{"auth":0}})",
         {false, 401, "Authentification requise", Failure::http}},
        {"other status", 410, "{}", {false, 410, "HTTP 410", Failure::http}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        server.respond("GET", "/player_api.php", c.status, c.body);

        // The outer spaces must be gone from the request while the inner one stays.
        const PlaylistSourceHealthResult result = check(xtreamSource(QStringLiteral(" jean dupont ")));

        expectOutcome(result, c.outcome);
        EXPECT_EQ(result.accountStatus, c.accountStatus);
        EXPECT_FALSE(result.suggestsDnsReview);
        // The source URL ends in "/": the request goes to its base, with trimmed credentials.
        const std::vector<RecordedRequest> requests = server.requestsTo("/player_api.php");
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests.front().params.find("username")->second, "jean dupont");
        EXPECT_EQ(requests.front().params.find("password")->second, kPassword);
    }
}

// A user name made of spaces counts as missing, although the password is set. The check must end
// before any network use, which the empty request list shows.
TEST_F(SourceHealthTest, MissingXtreamCredentialsMakeNoRequest)
{
    const PlaylistSourceHealthResult result = check(xtreamSource(QStringLiteral("   ")));

    expectOutcome(result, {false, std::nullopt, "Identifiants Xtream manquants", Failure::missingCredentials});
    EXPECT_TRUE(server.requests().empty());
}

// A new link is judged by its content as well as its status: the login page answers 200 and is
// still unhealthy.
TEST_F(SourceHealthTest, NewLinkIsJudgedFromTheProbe)
{
    server.respond("GET", "/list.m3u", 200, "#EXTM3U\n#EXTINF:-1,News\nhttp://p/1.ts\n", "audio/x-mpegurl");
    server.respond("GET", "/login", 200, "<!DOCTYPE html><html><body>Login</body></html>", "text/html");
    server.respond("GET", "/gone", 404, "not here", "text/plain");
    struct Case {
        const char *name;
        QString link;
        Outcome outcome;
        // Stays empty when there is no content to judge, as after a 404 or a refused connection.
        std::optional<M3uFormat> format = std::nullopt;
    };
    const std::vector<Case> cases = {
        {"playlist",
         link(QStringLiteral("/list.m3u")),
         {true, 200, "Source M3U accessible", std::nullopt},
         M3uFormat::m3u},
        {"login page",
         link(QStringLiteral("/login")),
         {false, 200, "Le lien ne mène pas à une playlist M3U", std::nullopt},
         M3uFormat::html},
        {"missing", link(QStringLiteral("/gone")), {false, 404, "Ressource introuvable", Failure::http}},
        {"refused connection", refusedLink(), {false, std::nullopt, "Erreur de connexion réseau", Failure::connection}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);

        const PlaylistSourceHealthResult result = checkNewLink(c.link);

        expectOutcome(result, c.outcome);
        EXPECT_EQ(result.format, c.format);
        EXPECT_FALSE(result.suggestsDnsReview);
    }
}

TEST_F(SourceHealthTest, OutcomesAreLoggedWithoutCredentials)
{
    server.respond("GET", "/player_api.php", 403, "{}");
    // Created before the checks, so that their lines are captured.
    const LogCapture log;

    const PlaylistSourceHealthResult refused = check(xtreamSource());
    // Puts the password in the link itself, where an error text that quotes the address would
    // expose it.
    const PlaylistSourceHealthResult unresolved =
        check(m3uSource(kUnresolvedLink + QStringLiteral("?username=jean&password=") + kPassword));

    const QStringList lines = log.linesContaining(QStringLiteral("[HEALTH]"));
    // One line per check; the assertion also guards front() below.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.front().contains(QStringLiteral("Acces refuse")));
    // Searches everything captured, not just the [HEALTH] lines, so a line from the transport or a
    // parser counts too.
    EXPECT_FALSE(log.text().contains(QLatin1String(kPassword)));
    EXPECT_FALSE(refused.message.contains(QLatin1String(kPassword)));
    EXPECT_FALSE(unresolved.message.contains(QLatin1String(kPassword)));
}

TEST_F(SourceHealthTest, OutcomesAndTheirLogLinesFollowTheLanguageAndKeepTheirHint)
{
    // Replaces the French set by the fixture. The checker already exists at this point, so the
    // language has to be read when a check runs, not when the checker is built.
    preferences.setString(QString::fromLatin1(kLanguagePreferenceKey), QStringLiteral("en"));
    server.respond("GET", "/player_api.php", 403, "{}");
    const LogCapture log;

    expectOutcome(check(xtreamSource()), {false, 403, "Access denied", Failure::http});
    const PlaylistSourceHealthResult refused = check(m3uSource(refusedLink()));
    expectOutcome(refused, {false, std::nullopt, "Network connection failed", Failure::connection});
    EXPECT_FALSE(refused.suggestsDnsReview);
    // The hint must not depend on the wording: it is the same here as with the French texts.
    EXPECT_TRUE(check(m3uSource(kUnresolvedLink)).suggestsDnsReview);

    const QStringList lines = log.linesContaining(QStringLiteral("[HEALTH]"));
    // Three checks ran, so three lines are expected, in the order of the checks.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines.at(0).contains(QStringLiteral("Access denied")));
    EXPECT_TRUE(lines.at(1).contains(QStringLiteral("Network connection failed")));
}
