/*
 * Checks how sports days, race weekends and match summaries are fetched over HTTP, shared between
 * callers, reused for a short time and turned into typed failures. Most tests script a local fake
 * server and move a fake clock, then count the requests that arrived to tell a reused answer from
 * a new one. The last two start the development backend instead and read its demo data or its
 * refusals through the same repository.
 */
#include "features/sports/data/sports_repository.h"
#include "features/sports/data/sports_unavailable_exception.h"

#include "core/config/api_config.h"
#include "core/network/backend_api_client.h"
#include "core/network/http_client.h"
#include "core/storage/in_memory_preferences_store.h"

#include "core/network/network_test_support.h"
#include "dev_backend_process.h"
#include "fake_clock.h"
#include "fake_http_server.h"

namespace {

const QDateTime kMorning(QDate(2026, 12, 19), QTime(10, 0));

// The process's local time zone, for as long as the object lives.
class ScopedTimeZone {
public:
    // Both members read TZ before the body overwrites it, so the former value can be put back.
    explicit ScopedTimeZone(const char *zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_former(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
    }
    ~ScopedTimeZone()
    {
        if (m_had)
            qputenv("TZ", m_former);
        else
            qunsetenv("TZ");
    }

private:
    // Kept apart from the value because qgetenv gives an empty array both for an unset variable
    // and for an empty one.
    bool m_had;
    QByteArray m_former;
};
const char *kEmptyDay = R"({"events":[],"leagues":[]})";

// Expects a failed outcome that carries the sports exception.
SportsUnavailableReason reasonOf(const Settled<SportsDay> &settled)
{
    return settled.errorAs<SportsUnavailableException>().reason();
}

class SportsRepositoryTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the server exists when its address is given
    // to the client.
    SportsRepositoryTest() { client.options().baseUrl = server.url(QStringLiteral("/api")).toString(); }
    size_t dayRequests() const { return server.requestsTo("/api/sports/events").size(); }

    FakeHttpServer server;
    FakeClock clock{kMorning};
    HttpClient client;
    SportsRepository repository{client, clock};
};

} // namespace

// A day is identified by its date, not by the time asked with: 10:00 and 22:30 lead to the same
// request.
TEST_F(SportsRepositoryTest, CallersOfOneDayShareOneRequestAndItsAnswerFor20Seconds)
{
    server.respond("GET", "/api/sports/events", 200, R"({"events":[{"id":"e","sport":"f1","league":"f1","startsAt":"2026-12-19T15:00:00Z"}]})");
    // Both fetches are started before either is awaited, so the second meets the first still under
    // way.
    QCoro::Task<SportsDay> morning = repository.fetchDay(kMorning);
    QCoro::Task<SportsDay> evening = repository.fetchDay(QDateTime(kMorning.date(), QTime(22, 30)));
    const SportsDay first = ::waitFor(std::move(morning));
    const SportsDay second = ::waitFor(std::move(evening));
    EXPECT_EQ(dayRequests(), 1u);
    EXPECT_EQ(first.events.size(), 1);
    EXPECT_EQ(second.events, first.events);
    EXPECT_EQ(first.day, kMorning.date().startOfDay());

    const RecordedRequest request = server.requestsTo("/api/sports/events").front();
    // The range runs from local midnight to the next local midnight, sent in UTC with
    // milliseconds.
    EXPECT_EQ(request.params.find("from")->second, kMorning.date().startOfDay().toUTC().toString(Qt::ISODateWithMs).toStdString());
    EXPECT_EQ(request.params.find("to")->second, kMorning.date().addDays(1).startOfDay().toUTC().toString(Qt::ISODateWithMs).toStdString());

    // After 19.9 seconds the answer is still reused; 100 ms more makes exactly 20 seconds, which
    // already counts as expired.
    clock.advance(std::chrono::milliseconds(19900));
    ::waitFor(repository.fetchDay(kMorning));
    EXPECT_EQ(dayRequests(), 1u);
    clock.advance(std::chrono::milliseconds(100));
    ::waitFor(repository.fetchDay(kMorning));
    EXPECT_EQ(dayRequests(), 2u);
}

TEST_F(SportsRepositoryTest, TheEightMostRecentlyStoredDaysAreKept)
{
    server.respond("GET", "/api/sports/events", 200, kEmptyDay);
    // The ninth day exceeds the limit of eight, so the first one stored goes, while days 1 to 8
    // stay.
    for (int day = 0; day < 9; ++day)
        ::waitFor(repository.fetchDay(kMorning.addDays(day)));
    EXPECT_FALSE(repository.cachedDay(kMorning).has_value());
    EXPECT_TRUE(repository.cachedDay(kMorning.addDays(1)).has_value());
    EXPECT_TRUE(repository.cachedDay(kMorning.addDays(8)).has_value());
}

TEST_F(SportsRepositoryTest, FailuresCarryTheReasonTheHubShowsAndAreNotRemembered)
{
    struct Case {
        int status;
        const char *body;
        SportsUnavailableReason reason;
    };
    // A 404 means disabled whatever its code says, while a 403 here comes with the code for it. A
    // 500 with the upstream code and a 502 with an unreadable body are both upstream. A 200 whose
    // body is not a JSON object is a failure too.
    const Case cases[] = {
        {404, R"({"code":"SPORTS_UPSTREAM_ERROR"})", SportsUnavailableReason::disabled},
        {403, R"({"code":"SPORTS_HUB_DISABLED"})", SportsUnavailableReason::disabled},
        {500, R"({"code":"SPORTS_UPSTREAM_ERROR"})", SportsUnavailableReason::upstream},
        {502, "Bad gateway", SportsUnavailableReason::upstream},
        {503, "{}", SportsUnavailableReason::other},
        {200, "[]", SportsUnavailableReason::other},
        {200, "not json", SportsUnavailableReason::other},
    };
    for (const Case &c : cases) {
        server.respond("GET", "/api/sports/events", c.status, c.body);
        EXPECT_EQ(reasonOf(settle(repository.fetchDay(kMorning))), c.reason) << c.status << " " << c.body;
        EXPECT_FALSE(repository.cachedDay(kMorning).has_value());
    }
    // The clock has not moved since the failures, so this success shows that none of them was kept
    // for reuse.
    server.respond("GET", "/api/sports/events", 200, kEmptyDay);
    EXPECT_TRUE(settle(repository.fetchDay(kMorning)).value.has_value());
}

TEST_F(SportsRepositoryTest, AWeekendIsKeyedByItsEventAloneAndItsIdIsEncodedInThePath)
{
    // The id contains "?" and "#", which would start a query and a fragment if sent as they are.
    // The request reaches this path only when they are encoded.
    const std::string path = "/api/sports/events/gp?1#x/weekend";
    server.respond("GET", path, 200, R"({"eventId":"gp?1#x","grandPrix":"Monaco"})");
    const QDateTime start(QDate(2026, 5, 24), QTime(15, 0));
    EXPECT_EQ(::waitFor(repository.fetchF1Weekend("gp?1#x", start)).grandPrix, "Monaco");
    // The server's answer changes, yet asking with a start one hour later still gives "Monaco":
    // the start is not part of the key.
    server.respond("GET", path, 200, R"({"eventId":"gp?1#x","grandPrix":"Moved"})");
    EXPECT_EQ(::waitFor(repository.fetchF1Weekend("gp?1#x", start.addSecs(3600))).grandPrix, "Monaco");
    ASSERT_EQ(server.requestsTo(path).size(), 1u);
    EXPECT_EQ(server.requestsTo(path).front().params.find("startsAt")->second, start.toUTC().toString(Qt::ISODateWithMs).toStdString());

    // Once the window has passed, a new request goes out with the start given in that call, not
    // the first one.
    clock.advance(SportsRepository::kReuseWindow);
    EXPECT_EQ(::waitFor(repository.fetchF1Weekend("gp?1#x", start.addSecs(3600))).grandPrix, "Moved");
    const std::vector<RecordedRequest> requests = server.requestsTo(path);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests.back().params.find("startsAt")->second, start.addSecs(3600).toUTC().toString(Qt::ISODateWithMs).toStdString());
}

// Clocks in Paris go forward on 30 March 2025, so the day lasts 23 hours: from 23:00 UTC the
// evening before to 22:00 UTC. Adding 24 hours to midnight would ask for one hour too many.
TEST_F(SportsRepositoryTest, ADaylightSavingDayIsAskedForWithItsOwnLength)
{
    // Set before any date is computed, and kept until the test ends, since the comparisons use
    // local time as well.
    const ScopedTimeZone paris("Europe/Paris");
    server.respond("GET", "/api/sports/events", 200, kEmptyDay);
    const SportsDay day = ::waitFor(repository.fetchDay(QDateTime(QDate(2025, 3, 30), QTime(12, 0))));
    EXPECT_EQ(day.day, QDateTime(QDate(2025, 3, 30), QTime(0, 0)));
    const RecordedRequest request = server.requestsTo("/api/sports/events").front();
    EXPECT_EQ(request.params.find("from")->second, "2025-03-29T23:00:00.000Z");
    EXPECT_EQ(request.params.find("to")->second, "2025-03-30T22:00:00.000Z");
}

// Valid JSON is not enough: without an event id the summary is refused. The complete answer is
// then fetched at once, so the refused one was not stored.
TEST_F(SportsRepositoryTest, ASummaryWithoutEventIdIsUnreadable)
{
    server.respond("GET", "/api/sports/events/e1/summary", 200, R"({"keyEvents":[]})");
    EXPECT_EQ(settle(repository.fetchSummary("e1")).errorAs<SportsUnavailableException>().reason(), SportsUnavailableReason::other);
    server.respond("GET", "/api/sports/events/e1/summary", 200, R"({"eventId":"e1","homeTeamId":"h"})");
    EXPECT_EQ(::waitFor(repository.fetchSummary("e1")).homeTeamId, "h");
}

TEST(SportsRepositoryNetworkTest, AnUnreachableBackendIsANetworkFailure)
{
    int closedPort = 0;
    {
        // The server lives only in this block. It lends its port number and then goes away,
        // leaving nobody listening there.
        FakeHttpServer gone;
        closedPort = gone.port();
    }
    HttpClient client;
    client.options().baseUrl = QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort);
    SportsRepository repository(client);
    EXPECT_EQ(reasonOf(settle(repository.fetchDay(kMorning))), SportsUnavailableReason::network);
}

TEST(SportsRepositoryBackendTest, TheDevelopmentBackendServesTheDemoDay)
{
    DevBackendProcess backend;
    // The address has to be in place before the clients are built. Nothing else in this test gives
    // the HTTP client a base URL, and backendClient is not used again by name, so its construction
    // must stay ahead of the first fetch.
    ApiConfig::overrideForTesting(backend.apiBaseUrl(), DevBackendProcess::kApiKey);
    InMemoryPreferencesStore preferences;
    HttpClient client;
    BackendApiClient backendClient{client, preferences};
    SportsRepository repository(client);

    const QDateTime today = QDateTime::currentDateTime();
    const SportsDay day = ::waitFor(repository.fetchDay(today));
    EXPECT_EQ(day.events.size(), 7);
    EXPECT_TRUE(std::any_of(day.events.begin(), day.events.end(), [](const SportsEvent &e) { return e.status == SportsEventStatus::live; }))
        << "one demo game is in play at any hour";
    for (const SportsEvent &event : day.events)
        EXPECT_EQ(event.startsAt.toLocalTime().date(), today.date()) << event.id.toStdString();
    for (qsizetype i = 1; i < day.events.size(); ++i)
        EXPECT_LE(day.events.at(i - 1).startsAt, day.events.at(i).startsAt) << "listed by start";
    ASSERT_NE(day.leagues.find("ligue-1"), nullptr);
    const auto football = std::find_if(day.events.begin(), day.events.end(), [](const SportsEvent &e) { return e.league == "ligue-1"; });
    // Stops the test here if there is no such game, as the iterator is dereferenced next.
    ASSERT_NE(football, day.events.end());
    const SportsEvent &game = *football;
    const QList<SportsBroadcaster> rights = day.broadcastersOf(game);
    ASSERT_FALSE(rights.isEmpty());
    EXPECT_EQ(rights.front().channels, QStringList{"Orvik Demo*"});

    // The follow-up calls use ids taken from the day itself, so the answers must agree with it:
    // the same home team, and a weekend whose last session is the race.
    const SportsEventSummary summary = ::waitFor(repository.fetchSummary(game.id));
    EXPECT_EQ(summary.homeTeamId, game.home->id);
    EXPECT_FALSE(summary.homeForm.isEmpty());
    const auto race = std::find_if(day.events.begin(), day.events.end(), [](const SportsEvent &e) { return e.sport == SportKind::f1; });
    ASSERT_NE(race, day.events.end());
    const SportsF1Weekend weekend = ::waitFor(repository.fetchF1Weekend(race->id, race->startsAt));
    EXPECT_EQ(weekend.sessions.size(), 5);
    EXPECT_EQ(weekend.sessions.back().id, race->id);
    // An event the backend does not know is reported as disabled, not as an upstream failure.
    EXPECT_EQ(settle(repository.fetchSummary("unknown")).errorAs<SportsUnavailableException>().reason(), SportsUnavailableReason::disabled);
}

TEST(SportsRepositoryBackendTest, TheDevelopmentBackendRefusesAsASwitchedOffOrFailingSportsService)
{
    // The first pair sets the type of the list and the second is converted to it. Each turn starts
    // a backend of its own with the matching refusal, and both the day and the summary must give
    // the same reason.
    for (const auto &[option, reason] : {std::pair{"disabled", SportsUnavailableReason::disabled}, {"upstream", SportsUnavailableReason::upstream}}) {
        DevBackendProcess backend({QStringLiteral("--sports-refusal"), QString::fromLatin1(option)});
        // Repeated in each turn because every backend process supplies its own address.
        ApiConfig::overrideForTesting(backend.apiBaseUrl(), DevBackendProcess::kApiKey);
        InMemoryPreferencesStore preferences;
        HttpClient client;
        BackendApiClient backendClient{client, preferences};
        SportsRepository repository(client);
        EXPECT_EQ(reasonOf(settle(repository.fetchDay(QDateTime::currentDateTime()))), reason) << option;
        EXPECT_EQ(settle(repository.fetchSummary("any")).errorAs<SportsUnavailableException>().reason(), reason) << option;
    }
}
