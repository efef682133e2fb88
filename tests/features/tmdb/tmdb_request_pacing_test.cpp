/*
 * Checks the three parts that pace and watch TMDB requests: the limiter that spaces them, the
 * interceptor that repeats a refused one, and the statistics that name and sum them up. The tests
 * use a fake clock wherever time matters, so waits of many seconds take almost no real time and
 * the send times can be compared exactly. Coroutines that sleep are driven by a helper that takes
 * turns between the event loop and the clock.
 */
#include "features/tmdb/data/tmdb_interceptors.h"
#include "features/tmdb/data/tmdb_rate_limiter.h"
#include "features/tmdb/data/tmdb_request_stats.h"

#include "core/network/http_error.h"
#include "core/services/diagnostics_service.h"
#include "support/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// Moves the fake clock in small steps until the task is done, so that every sleeper wakes at its time.
template <typename Task> void runOnClock(FakeClock &clock, Task &task, std::chrono::milliseconds limit = 60s)
{
    // The limit is fake time and keeps a task that never finishes from hanging the test; the
    // caller's checks then fail instead. Steps of 10 ms mean a wake-up is seen to the nearest 10
    // ms, which suits the round delays used here.
    for (auto passed = 0ms; !task.isReady() && passed < limit; passed += 10ms) {
        QCoreApplication::processEvents();
        clock.advance(10ms);
    }
    QCoreApplication::processEvents();
}

// Takes its arguments by reference and may be suspended for a while, so the limiter, the clock and
// the list must outlive the returned task.
QCoro::Task<> grantAt(TmdbRateLimiter &limiter, FakeClock &clock, QList<qint64> &grants)
{
    co_await limiter.waitForSlot();
    grants.append(clock.nowMs());
}

TEST(TmdbRateLimiter, The31stRequestOfASecondWaitsForTheOldestGrantToAge)
{
    FakeClock clock;
    const qint64 start = clock.nowMs();
    TmdbRateLimiter limiter(clock, 30);
    QList<qint64> grants;
    std::vector<QCoro::Task<>> waiting;
    // A QCoro task starts at once, so the thirty grants fall at 0, 10, up to 290 ms, and the clock
    // stands at 300 ms when the 31st request asks.
    for (int i = 0; i < 30; ++i) {
        waiting.push_back(grantAt(limiter, clock, grants));
        clock.advance(10ms);
    }
    waiting.push_back(grantAt(limiter, clock, grants));
    EXPECT_EQ(grants.size(), 30);
    runOnClock(clock, waiting.back());
    ASSERT_EQ(grants.size(), 31);
    // The first grant, at 0 ms, leaves the one-second window at 1000 ms, so the 31st request waits
    // 700 ms and not a full second.
    EXPECT_EQ(grants.last() - start, 1000);

    clock.advance(1000ms);
    waiting.push_back(grantAt(limiter, clock, grants));
    EXPECT_EQ(grants.size(), 32) << "a request a second after the oldest grant goes at once";
}

HttpError rateLimited(std::optional<QString> retryAfter)
{
    HttpResponse response;
    response.status = 429;
    if (retryAfter)
        response.headers.set(QStringLiteral("Retry-After"), *retryAfter);
    return HttpError(HttpClientErrorType::badResponse, HttpRequest::get(QStringLiteral("http://127.0.0.1/3/search/movie")), response,
                     QStringLiteral("Too Many Requests"));
}

struct RetryRun {
    QList<qint64> sentAfterMs;
    bool succeeded = false;
    std::optional<int> failedWith;
};

// Answers 429 `refusals` times (with `retryAfter`), then 200; records when each request was sent.
RetryRun runRetries(int refusals, std::optional<QString> retryAfter)
{
    FakeClock clock;
    const qint64 start = clock.nowMs();
    // Replaces the random source with a constant 0.5, which lengthens each scheduled wait by a
    // tenth: 1, 3 and 5 s become 1100, 3300 and 5500 ms, so requests go out at 0, 1100, 4400 and
    // 9900 ms.
    TmdbRateRetryInterceptor retry(clock, [] { return 0.5; });
    RetryRun run;
    int sent = 0;
    auto next = [&](HttpRequest request) -> QCoro::Task<HttpResponse> {
        run.sentAfterMs.append(clock.nowMs() - start);
        // With two refusals, sends 0 and 1 throw and send 2 is answered. Nine refusals are more
        // than the interceptor ever tries, so the 429 reaches the caller.
        if (sent++ < refusals)
            throw rateLimited(retryAfter);
        HttpResponse ok;
        ok.status = 200;
        ok.request = request;
        co_return ok;
    };
    // A coroutine lambda finds its captures through the lambda object, so it has a name and lives
    // until the task is done; calling a temporary would leave them dangling at the first wait.
    auto body = [&]() -> QCoro::Task<> {
        try {
            co_await retry.intercept(HttpRequest::get(QStringLiteral("http://127.0.0.1/3/search/movie")), next);
            run.succeeded = true;
        } catch (const HttpError &error) {
            run.failedWith = error.statusCode();
        }
    };
    QCoro::Task<> task = body();
    runOnClock(clock, task);
    return run;
}

TEST(TmdbRateRetryInterceptor, RepeatsA429OnItsScheduleThenPassesItOn)
{
    // A numeric Retry-After replaces the schedule and gets no jitter, as the round 10000 ms steps
    // show; a value that is not a number is ignored.
    const struct {
        const char *name;
        int refusals;
        std::optional<QString> retryAfter;
        QList<qint64> sentAfterMs;
        bool succeeded;
    } cases[] = {
        {"without Retry-After: 1 s, 3 s, 5 s plus jitter", 9, std::nullopt, {0, 1100, 4400, 9900}, false},
        {"Retry-After 30 is capped at 10 s, the budget ends it", 9, QStringLiteral("30"), {0, 10000, 20000}, false},
        {"a date in Retry-After keeps the schedule", 9, QStringLiteral("Wed, 21 Oct 2026 07:28:00 GMT"), {0, 1100, 4400, 9900}, false},
        {"success on the second retry", 2, std::nullopt, {0, 1100, 4400}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const RetryRun run = runRetries(c.refusals, c.retryAfter);
        EXPECT_EQ(run.sentAfterMs, c.sentAfterMs);
        EXPECT_EQ(run.succeeded, c.succeeded);
        if (!c.succeeded)
            EXPECT_EQ(run.failedWith, 429);
    }
}

TEST(TmdbRequestStats, NamesEndpointsByTheirPath)
{
    // The label comes from the path's words alone: host, base path, query and numeric ids fall
    // away, so requests for different films share one label. Paths without a name of their own
    // become "other".
    const struct {
        const char *path;
        const char *label;
    } cases[] = {
        {"http://127.0.0.1:8787/tmdb/3/search/multi?query=x", "search.multi"},
        {"/search/movie", "search.movie"},
        {"/search/tv", "search.tv"},
        {"/movie/popular", "movie.popular"},
        {"/tv/popular", "tv.popular"},
        {"/movie/12/recommendations", "movie.recommendations"},
        {"/tv/12/recommendations", "tv.recommendations"},
        {"/tv/12/season/1", "tv.season.details"},
        {"/movie/12", "movie.details"},
        {"/tv/12", "tv.details"},
        {"/configuration", "other"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TmdbRequestStats::endpointOf(QString::fromUtf8(c.path)), QString::fromUtf8(c.label)) << c.path;
}

TEST(TmdbRequestStats, WritesASummaryEveryTwentyRequestsAtMostEveryFifteenSeconds)
{
    FakeClock clock;
    TmdbRequestStats stats(clock);
    const auto summaries = [] {
        int count = 0;
        for (const LogEntry &entry : diagnostics().entries())
            count += entry.category == QLatin1String("TMDB") && entry.message.startsWith(QLatin1String("[Profile]")) ? 1 : 0;
        return count;
    };
    // The diagnostics log is shared by the whole process, so entries left by earlier tests would
    // be counted too.
    diagnostics().clear();
    for (int i = 0; i < 19; ++i)
        stats.record(100, QStringLiteral("search.movie"), true);
    EXPECT_EQ(summaries(), 0);
    stats.record(300, QStringLiteral("movie.details"), false);
    ASSERT_EQ(summaries(), 1);
    // The average leaves out the failed request: 19 times 100 ms gives 100, while all twenty with
    // the 300 ms one would give 110.
    EXPECT_EQ(diagnostics().entries().back().message,
              QStringLiteral("[Profile][error] req=20 ok=19 err=1 avg=100ms endpoints=[search.movie:19, movie.details:1]"));

    clock.advance(10s);
    for (int i = 0; i < 20; ++i)
        stats.record(100, QStringLiteral("movie.details"), true);
    EXPECT_EQ(summaries(), 1) << "the 40th request comes 10 s after the first summary";

    // Now 16 s have passed since the first summary, so the 60th request may write the second one.
    clock.advance(6s);
    for (int i = 0; i < 20; ++i)
        stats.record(100, QStringLiteral("tv.details"), true);
    EXPECT_EQ(summaries(), 2);
}

} // namespace
