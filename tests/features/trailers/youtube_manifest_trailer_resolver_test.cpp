/*
 * A fake clock and workers held back by gates let the tests step the resolver through sharing,
 * caching, abandoning and timing out. The fixture's factory records each worker the resolver asks
 * for, so the size of that list tells how many extractions were started. start() begins a resolve
 * and leaves its outcome in a Pending, while resolveNow() also answers the newest worker. The
 * captured trace lines show which way a call went, such as MISS, JOIN or CACHE. The last test
 * swaps the worker for an injected extract function.
 */
#include "features/trailers/data/youtube_manifest_trailer_resolver.h"

#include "core/services/perf_trace.h"
#include "fake_clock.h"
#include "log_capture.h"
#include "support/trailers/fake_trailer_services.h"
#include "task_wait.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

const TrailerStream kStream{QStringLiteral("http://127.0.0.1/v.mp4"), std::nullopt, std::nullopt, true, std::nullopt};

// A worker whose run waits until the test answers it, or until it is aborted.
class ScriptedWorker final : public TrailerExtractionWorker {
public:
    // A QCoro task runs at once up to its first suspension, so ranWith is already set when the
    // resolver's call returns.
    QCoro::Task<std::optional<TrailerStream>> run(QString videoId) override
    {
        ranWith = videoId;
        const auto answer = gate.outcome();
        co_return co_await answer;
    }
    void abort() override
    {
        aborted = true;
        // The release lets the suspended run() finish with no stream; without it, whoever awaits
        // the aborted worker would hang.
        gate.release(std::nullopt);
    }
    QString stage() const override { return QStringLiteral("FAST_ANDROID"); }

    TrailerGate<std::optional<TrailerStream>> gate;
    QString ranWith;
    bool aborted = false;
};

// How many trace lines of the resolver carry this event (and these details).
qsizetype traces(const LogCapture &log, const QString &eventAndMeta)
{
    qsizetype count = 0;
    // The text may also turn up in lines from elsewhere, so only those with the resolver's own
    // prefix are counted.
    for (const QString &line : log.linesContaining(eventAndMeta))
        count += line.startsWith(QLatin1String("[PERF][TRAILER][resolve] ")) ? 1 : 0;
    return count;
}

// Collects a resolve that may stay pending.
struct Pending {
    // The outer optional is empty while the resolve is pending; the inner one is empty when it
    // finished without a stream.
    std::optional<std::optional<TrailerStream>> result;
    QCoro::Task<> task;
};

// The collecting task holds its Pending weakly: the Pending holds the task, and a strong hold both ways
// would keep both forever.
QCoro::Task<> collect(QCoro::Task<std::optional<TrailerStream>> resolving, std::weak_ptr<Pending> into)
{
    // Both parameters are taken by value, so the coroutine frame keeps them while it is suspended
    // here, long after start() has returned.
    std::optional<TrailerStream> result = co_await std::move(resolving);
    if (const std::shared_ptr<Pending> pending = into.lock())
        pending->result = std::move(result);
}

class ResolverTest : public ::testing::Test {
protected:
    ResolverTest()
    {
        // The switch is static and outlasts the fixture, hence the destructor that turns it off
        // for later tests.
        PerfTrace::setEnabled(true);
        YoutubeManifestTrailerResolver::Options options;
        options.clock = &clock;
        options.workerFactory = [this] {
            // The list shares ownership with the resolver, so a test can still look at a worker
            // the resolver has let go.
            workers.push_back(std::make_shared<ScriptedWorker>());
            return workers.back();
        };
        resolver = std::make_unique<YoutubeManifestTrailerResolver>(options);
    }
    ~ResolverTest() override { PerfTrace::setEnabled(false); }

    std::shared_ptr<Pending> start(const QString &key, TrailerRequestToken token)
    {
        auto pending = std::make_shared<Pending>();
        // The result may be there before start() returns, as with a blank key or a cache hit.
        pending->task = collect(resolver->resolve(key, token), pending);
        return pending;
    }
    std::optional<TrailerStream> resolveNow(const QString &key)
    {
        const auto pending = start(key, TrailerRequestToken::fresh());
        // On a cache hit the newest worker is one that was answered earlier; the check keeps its
        // gate from being released twice.
        if (!workers.empty() && !workers.back()->gate.isReleased())
            workers.back()->gate.release(kStream);
        EXPECT_TRUE(pending->result.has_value());
        // value_or folds "still pending" and "finished without a stream" into the same nullopt, so
        // the expectation above is what tells them apart.
        return pending->result.value_or(std::nullopt);
    }

    // Members are destroyed in reverse order: the resolver goes first, while the clock and the
    // list its factory writes to still exist.
    FakeClock clock;
    std::vector<std::shared_ptr<ScriptedWorker>> workers;
    std::unique_ptr<YoutubeManifestTrailerResolver> resolver;
};

} // namespace

TEST_F(ResolverTest, CallersOfOneKeyShareOneWorkerUntilTheLastLeaves)
{
    LogCapture log;
    const TrailerRequestToken first = TrailerRequestToken::fresh();
    const TrailerRequestToken second = TrailerRequestToken::fresh();
    const auto a = start(QStringLiteral("abc"), first);
    const auto b = start(QStringLiteral("abc"), second);
    ASSERT_EQ(workers.size(), 1u);
    EXPECT_EQ(workers[0]->ranWith, QStringLiteral("abc"));

    // The token tells the two callers of one key apart; the worker must go on as long as one of
    // them is left.
    resolver->abandon(QStringLiteral("abc"), first);
    EXPECT_FALSE(workers[0]->aborted);
    resolver->abandon(QStringLiteral("abc"), second);
    EXPECT_TRUE(workers[0]->aborted);
    // Callers that have left still get an answer, and both get it by the time abandon() returns.
    ASSERT_TRUE(a->result && b->result);
    EXPECT_EQ(*a->result, std::nullopt);
    EXPECT_EQ(*b->result, std::nullopt);
    EXPECT_EQ(traces(log, QStringLiteral("MISS")), 1);
    EXPECT_EQ(traces(log, QStringLiteral("JOIN")), 1);
    EXPECT_EQ(traces(log, QStringLiteral("ABORT")), 1);
}

TEST_F(ResolverTest, JoinedCallersGetTheSameStream)
{
    const auto a = start(QStringLiteral("abc"), TrailerRequestToken::fresh());
    const auto b = start(QStringLiteral("abc"), TrailerRequestToken::fresh());
    workers.at(0)->gate.release(kStream);
    EXPECT_EQ(*a->result, kStream);
    EXPECT_EQ(*b->result, kStream);
}

TEST_F(ResolverTest, CachesSuccessForItsLifetimeOnly)
{
    LogCapture log;
    // Keys are trimmed: the entry stored for " abc " answers the later request for "abc" without a
    // second worker.
    EXPECT_EQ(resolveNow(QStringLiteral(" abc ")), kStream);
    clock.advance(299s);
    EXPECT_EQ(resolveNow(QStringLiteral("abc")), kStream);
    EXPECT_EQ(workers.size(), 1u);
    EXPECT_EQ(traces(log, QStringLiteral("CACHE")), 1);

    // The hit at 299 s did not renew the entry. At 299 + 1 = 300 s after storing it counts as
    // expired, so the limit itself is already outside the lifetime.
    clock.advance(1s);
    resolveNow(QStringLiteral("abc"));
    EXPECT_EQ(workers.size(), 2u) << "an entry expiring now is gone";

    // The entry was stored a moment ago, so only the eviction, which trims its key too, can
    // explain a third worker.
    resolver->evict(QStringLiteral(" abc"));
    resolveNow(QStringLiteral("abc"));
    EXPECT_EQ(workers.size(), 3u);
}

TEST_F(ResolverTest, NoStreamIsNotCached)
{
    const auto pending = start(QStringLiteral("abc"), TrailerRequestToken::fresh());
    workers.at(0)->gate.release(std::nullopt);
    EXPECT_EQ(*pending->result, std::nullopt);
    // Had the empty answer been cached, this call would find it and no second worker would be
    // made.
    resolveNow(QStringLiteral("abc"));
    EXPECT_EQ(workers.size(), 2u);
}

TEST_F(ResolverTest, BlankKeysAndStrangersChangeNothing)
{
    const auto blank = start(QStringLiteral("  "), TrailerRequestToken::fresh());
    EXPECT_EQ(*blank->result, std::nullopt);
    EXPECT_TRUE(workers.empty());

    const TrailerRequestToken token = TrailerRequestToken::fresh();
    const auto pending = start(QStringLiteral("abc"), token);
    // First a valid token under the wrong key, then an unknown token under the right one: neither
    // may count as the caller leaving.
    resolver->abandon(QStringLiteral("other"), token);
    resolver->abandon(QStringLiteral("abc"), TrailerRequestToken::fresh());
    EXPECT_FALSE(workers.at(0)->aborted);
}

TEST_F(ResolverTest, AnExtractionPastItsTimeoutIsKilled)
{
    LogCapture log;
    const auto pending = start(QStringLiteral("abc"), TrailerRequestToken::fresh());
    // The limit is 15 s and is reached inclusively: at 14,999 ms the resolve is still pending, one
    // millisecond later it is over.
    clock.advance(14'999ms);
    EXPECT_FALSE(pending->result);
    clock.advance(1ms);
    ASSERT_TRUE(pending->result);
    EXPECT_EQ(*pending->result, std::nullopt);
    EXPECT_TRUE(workers.at(0)->aborted);
    EXPECT_EQ(traces(log, QStringLiteral("TIMEOUT")), 1);
    // The elapsed time comes from the fake clock and the stage from the worker, which is still
    // asked for it after a timeout.
    EXPECT_EQ(traces(log, QStringLiteral("EXTRACTED key=abc elapsedMs=15000 stage=FAST_ANDROID")), 1);
}

TEST(TrailerResolverInjectedExtract, FailuresAndTimeoutsAreLoggedAndGiveNone)
{
    FakeClock clock;
    TrailerGate<bool> never;
    YoutubeManifestTrailerResolver::Options options;
    options.clock = &clock;
    // The captures of a coroutine lambda live in the closure, not in the coroutine's frame, so the
    // closure has to outlive a suspended extraction.
    options.extract = [&](QString key) -> QCoro::Task<std::optional<TrailerStream>> {
        // The exception is kept in the task and thrown again where the resolver awaits it; its
        // text must end up in the log line.
        if (key == QLatin1String("broken"))
            throw std::runtime_error("manifest refused");
        co_await never.outcome();
        co_return kStream;
    };
    YoutubeManifestTrailerResolver resolver(options);
    LogCapture log;

    EXPECT_EQ(::waitFor(resolver.resolve(QStringLiteral("broken"), TrailerRequestToken::fresh())), std::nullopt);
    EXPECT_EQ(log.linesContaining(QStringLiteral("Trailer extraction failed for broken: manifest refused")).size(), 1);

    auto pending = std::make_shared<Pending>();
    pending->task = collect(resolver.resolve(QStringLiteral("slow"), TrailerRequestToken::fresh()), pending);
    clock.advance(15s);
    ASSERT_TRUE(pending->result);
    EXPECT_EQ(*pending->result, std::nullopt);
    EXPECT_EQ(log.linesContaining(QStringLiteral("Trailer extraction failed for slow")).size(), 1);
    // Opening the gate lets the extraction left behind by the timeout run to its end while all it
    // refers to still exists.
    never.release(true);
}
