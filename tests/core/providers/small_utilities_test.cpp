/*
 * Checks small helpers that share no state: a map and a set that evict the least recently used
 * entry, a runner that sends big jobs to a worker thread, and a cast from JSON to a list of
 * objects. The capacity of 2 makes each eviction depend on the last few calls, so the order of the
 * statements matters, checks included. The runner's tests tell inline from worker runs by the
 * current thread.
 */
#include "core/providers/bounded_lru_map.h"
#include "core/providers/run_off_main_isolate.h"
#include "core/providers/safe_cast_list.h"

#include "log_capture.h"
#include "task_wait.h"

#include <QJsonArray>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

TEST(BoundedLruMap, EvictsTheLeastRecentlyReadEntry)
{
    BoundedLruMap<QString, int> map(2);
    map.set(QStringLiteral("a"), 1);
    map.set(QStringLiteral("b"), 2);
    EXPECT_EQ(map.get(QStringLiteral("a")), 1);
    // The read of a left b as the oldest entry, so c pushes b out.
    map.set(QStringLiteral("c"), 3);
    EXPECT_FALSE(map.containsKey(QStringLiteral("b")));
    EXPECT_EQ(map.get(QStringLiteral("a")), 1);
    EXPECT_EQ(map.get(QStringLiteral("c")), 3);

    // containsKey does not protect an entry; writing an existing key makes it the newest.
    EXPECT_TRUE(map.containsKey(QStringLiteral("a")));
    // The last reads were a, then c, so a goes although containsKey has just found it.
    map.set(QStringLiteral("d"), 4);
    EXPECT_FALSE(map.containsKey(QStringLiteral("a")));
    map.set(QStringLiteral("c"), 30);
    map.set(QStringLiteral("e"), 5);
    EXPECT_EQ(map.get(QStringLiteral("c")), 30);
    EXPECT_FALSE(map.containsKey(QStringLiteral("d")));
    EXPECT_EQ(map.length(), 2);
    map.clear();
    EXPECT_EQ(map.length(), 0);
}

TEST(BoundedLruSet, AMemberThatIsCheckedStaysLongest)
{
    BoundedLruSet<int> set(2);
    EXPECT_FALSE(set.contains(1));
    EXPECT_EQ(set.length(), 0);
    set.add(1);
    set.add(2);
    // Unlike the map's containsKey, this check renews the member: 1 becomes the newest and adding
    // 3 drops 2.
    EXPECT_TRUE(set.contains(1));
    set.add(3);
    EXPECT_FALSE(set.contains(2));
    EXPECT_TRUE(set.contains(1));
    EXPECT_EQ(set.length(), 2);
}

TEST(RunOffMainIsolate, SmallJobsRunInlineAndBigOnesOnAWorker)
{
    // The job returns the thread it ran on. A size of 31 stays on the calling thread, 32 leaves
    // it.
    const auto threadOf = [](const QList<int> &) { return QThread::currentThread(); };
    EXPECT_EQ(::waitFor(runOffMainIsolate(threadOf, QList<int>(31), QStringLiteral("search-title-ranking"), 31)),
              QThread::currentThread());
    EXPECT_NE(::waitFor(runOffMainIsolate(threadOf, QList<int>(32), QStringLiteral("search-title-ranking"), 32)),
              QThread::currentThread());
}

TEST(RunOffMainIsolate, AFailedWorkerIsFollowedByOneInlineRun)
{
    QThread *const mainThread = QThread::currentThread();
    // Atomic because the job counts its runs on the worker as well as on the main thread.
    std::atomic<int> runs = 0;
    const auto sumOnMainOnly = [&](const QList<int> &values) {
        ++runs;
        if (QThread::currentThread() != mainThread)
            throw std::runtime_error("worker out of memory");
        return std::accumulate(values.begin(), values.end(), 0);
    };
    LogCapture log;
    const QString label = QStringLiteral("sports-channel-match");
    // Size 40 goes to the worker, which throws. The inline run then sums 40 twos to 80, making two
    // runs and one log line.
    EXPECT_EQ(::waitFor(runOffMainIsolate(sumOnMainOnly, QList<int>(40, 2), label, 40)), 80);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(log.linesContaining(QStringLiteral("[Isolate] worker sports-channel-match failed")).size(), 1);

    // When the inline run fails too, the caller gets the exception with its own type.
    const auto alwaysFails = [](const QList<int> &) -> int { throw std::invalid_argument("bad input"); };
    EXPECT_THROW(::waitFor(runOffMainIsolate(alwaysFails, QList<int>(40), label, 40)), std::invalid_argument);
}

TEST(SafeCastList, KeepsTheObjectsOfAListAndRefusesAnythingElse)
{
    // The 5 and the "x" are dropped and the order is kept, so index 1 holds id 2.
    const QJsonArray mixed{QJsonObject{{"id", 1}}, 5, QStringLiteral("x"), QJsonObject{{"id", 2}}};
    const QList<QJsonObject> objects = safeCastList(mixed, QStringLiteral("FavoritesRepository"));
    ASSERT_EQ(objects.size(), 2);
    EXPECT_EQ(objects.at(1).value(QStringLiteral("id")).toInt(), 2);

    LogCapture log;
    // A null value counts as an empty list and logs nothing, while an object in place of a list is
    // logged once.
    EXPECT_TRUE(safeCastList(QJsonValue(), QStringLiteral("FavoritesRepository")).isEmpty());
    EXPECT_TRUE(log.text().isEmpty());
    EXPECT_TRUE(safeCastList(QJsonObject{{"items", QJsonArray()}}, QStringLiteral("FavoritesRepository")).isEmpty());
    const QString expected = QStringLiteral("[safeCastList] (FavoritesRepository) Expected List but got Map");
    EXPECT_EQ(log.linesContaining(expected).size(), 1);
}
