/*
 * Checks the short-lived cache of now/next pairs and the coroutine that fills it.
 * loadEpgNowNextWithMemoryCache serves the ids that are still fresh and hands the others to a
 * loader, whose answer is stored unless the cache was cleared meanwhile or the loader threw.
 * Entries are kept per profile and their number is bounded. Time comes from a fake clock, so ages
 * are exact and no test really waits.
 */
#include "features/epg/providers/epg_now_next_memory_cache.h"

#include "support/fake_clock.h"
#include "support/task_wait.h"

#include <gtest/gtest.h>

namespace {

using Pairs = EpgNowNextMemoryCache::Pairs;

NowNextPair pairTitled(const QString &title)
{
    Program now;
    now.title = title;
    return NowNextPair{now, std::nullopt};
}

// A loader that answers every id it is asked for and records the asks.
struct RecordingLoader {
    // One list per call of the loader, so its size counts the loads and its content shows which
    // ids the cache lacked.
    QList<QList<qint64>> asks;
    QString title = QStringLiteral("before");

    EpgNowNextMemoryCache::Loader loader()
    {
        // The lambda holds a pointer to this recorder and the coroutine reads it through the
        // closure, so both must live until the task ends; load() sees to that by waiting for the
        // task.
        return [this](QList<qint64> missing) -> QCoro::Task<Pairs> {
            asks.append(missing);
            Pairs pairs;
            for (const qint64 id : missing)
                pairs.insert(id, pairTitled(title));
            co_return pairs;
        };
    }
};

Pairs load(EpgNowNextMemoryCache &cache, QList<qint64> ids, RecordingLoader &loader, const QDateTime &at,
           std::optional<qint64> profile = 3)
{
    return ::waitFor(loadEpgNowNextWithMemoryCache(cache, std::move(ids), loader.loader(), at, profile));
}

TEST(EpgNowNextMemoryCache, ServesFreshPairsAndAsksOnlyForTheMissingOnes)
{
    FakeClock clock;
    EpgNowNextMemoryCache cache;
    RecordingLoader loader;
    const QDateTime first = clock.now();
    load(cache, {1, 2}, loader, first);
    clock.advance(std::chrono::seconds(30));
    EXPECT_EQ(load(cache, {1, 2, 3}, loader, clock.now()).size(), 3);
    // The first pairs are now 61 seconds old and are asked for again, though they were still
    // served at 30 seconds. Being served did not renew them.
    clock.advance(std::chrono::seconds(31));
    load(cache, {1, 2}, loader, clock.now());
    EXPECT_EQ(loader.asks, QList<QList<qint64>>({{1, 2}, {3}, {1, 2}}));
}

TEST(EpgNowNextMemoryCache, ProfilesDoNotShareEntries)
{
    FakeClock clock;
    EpgNowNextMemoryCache cache;
    RecordingLoader loader;
    load(cache, {1}, loader, clock.now(), 3);
    load(cache, {1}, loader, clock.now(), 4);
    // No profile is a key of its own: it finds neither profile 3's pair nor profile 4's, which
    // makes the third ask.
    load(cache, {1}, loader, clock.now(), std::nullopt);
    EXPECT_EQ(loader.asks.size(), 3);
}

TEST(EpgNowNextMemoryCache, ALoadOvertakenByARefreshIsNotStored)
{
    FakeClock clock;
    EpgNowNextMemoryCache cache;
    int calls = 0;
    EpgNowNextMemoryCache::Loader slow = [&](QList<qint64> missing) -> QCoro::Task<Pairs> {
        ++calls;
        co_await clock.sleep(std::chrono::seconds(1));
        Pairs pairs;
        for (const qint64 id : missing)
            pairs.insert(id, pairTitled(QStringLiteral("before")));
        co_return pairs;
    };
    // A QCoro task starts running when it is called, so this load has already asked its loader and
    // is suspended in the clock's sleep when clear() runs.
    auto pending = loadEpgNowNextWithMemoryCache(cache, {1, 2}, slow, clock.now(), 3);
    cache.clear();
    clock.advance(std::chrono::seconds(1));
    // The caller that asked still gets its answer; the cache does not keep it.
    EXPECT_EQ(::waitFor(std::move(pending)).size(), 2);
    EXPECT_EQ(cache.size(), 0);
    RecordingLoader after;
    after.title = QStringLiteral("after");
    EXPECT_EQ(load(cache, {1}, after, clock.now()).value(1).now->title, QStringLiteral("after"));
    // The slow loader ran once; the later load went to the other loader because nothing had been
    // kept.
    EXPECT_EQ(calls, 1);
}

TEST(EpgNowNextMemoryCache, KeepsItsBoundByDroppingTheOldest)
{
    FakeClock clock;
    EpgNowNextMemoryCache cache;
    Pairs older;
    for (qint64 id = 0; id < EpgNowNextMemoryCache::kMaxEntries; ++id)
        older.insert(id, NowNextPair{});
    cache.putAll(clock.now(), older, 3);
    // The gap gives the two batches different ages, so that "oldest" has a clear meaning when ten
    // entries must go.
    clock.advance(std::chrono::seconds(5));
    Pairs newer;
    // These ids start at kMaxEntries, just past the first batch, so none replaces an existing
    // entry and the cache has to drop ten to stay within its bound.
    for (qint64 id = 0; id < 10; ++id)
        newer.insert(EpgNowNextMemoryCache::kMaxEntries + id, NowNextPair{});
    cache.putAll(clock.now(), newer, 3);
    EXPECT_EQ(cache.size(), EpgNowNextMemoryCache::kMaxEntries);
    EXPECT_EQ(cache.readFresh(newer.keys(), clock.now(), 3).size(), 10);
}

TEST(EpgNowNextMemoryCache, AFailedLoadStoresNothing)
{
    FakeClock clock;
    EpgNowNextMemoryCache cache;
    EpgNowNextMemoryCache::Loader failing = [](QList<qint64>) -> QCoro::Task<Pairs> {
        throw std::runtime_error("store unavailable");
        // Never reached, but it makes the lambda a coroutine: the exception is then held by the
        // task and rethrown to whoever awaits it, instead of leaving the call itself.
        co_return Pairs();
    };
    EXPECT_THROW(::waitFor(loadEpgNowNextWithMemoryCache(cache, {1}, failing, clock.now(), 3)), std::runtime_error);
    EXPECT_EQ(cache.size(), 0);
}

} // namespace
