#include "core/concurrency/worker_future.h"

#include "task_wait.h"

#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

struct QuotaExceeded : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace

// Under ThreadSanitizer these also check the hand-over: the job writes what the caller reads afterwards
// (its result and a list of the caller's own) with no lock of ours between them.
TEST(WorkerFuture, TheJobGetsItsArgumentsAndTheCallerItsResult)
{
    std::vector<int> seen;
    const auto fill = [&seen](std::unique_ptr<int> first, int count) {
        for (int i = 0; i < count; ++i)
            seen.push_back(*first + i);
        return QString::number(*first) + QStringLiteral(" and on");
    };
    const auto awaited = [&]() -> QCoro::Task<QString> { co_return co_await runOnWorker(fill, std::make_unique<int>(7), 3); };
    EXPECT_EQ(::waitFor(awaited()), QStringLiteral("7 and on"));
    EXPECT_EQ(seen, (std::vector<int>{7, 8, 9}));

    QThreadPool pool;
    WorkerFuture<QThread *> onPool = runOnWorker(&pool, [] { return QThread::currentThread(); });
    EXPECT_NE(onPool.takeResult(), QThread::currentThread());
}

TEST(WorkerFuture, AnErrorReachesTheCallerAsItWasThrown)
{
    const auto refuse = [] { throw QuotaExceeded("quota exceeded"); };
    const auto awaited = [&]() -> QCoro::Task<> { co_await runOnWorker(refuse); };
    for (const bool blocking : {false, true}) {
        SCOPED_TRACE(blocking ? "blocking" : "awaited");
        try {
            if (blocking)
                runOnWorker(refuse).takeResult();
            else
                ::waitFor(awaited());
            ADD_FAILURE() << "no error";
        } catch (const QuotaExceeded &error) {
            EXPECT_STREQ(error.what(), "quota exceeded");
        }
    }
}

// A thread of the pool that waits for jobs of that same pool must not wait for ever when every thread of
// the pool waits: the job it waits for runs on it.
TEST(WorkerFuture, AJobNoPoolThreadTookYetRunsOnTheThreadThatWaitsForIt)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    std::atomic<bool> waited = false;
    WorkerFuture<void> busy = runOnWorker(&pool, [&waited] {
        for (int i = 0; i < 10000 && !waited; ++i)
            std::this_thread::sleep_for(1ms);
    });
    EXPECT_EQ(runOnWorker(&pool, [] { return QThread::currentThread(); }).takeResult(), QThread::currentThread());
    waited = true;
    busy.waitForFinished();
}
