/*
 * Checks the retry of locked writes and the cooperative yield with a fake clock, so no test waits
 * out a real pause. An action that fails a set number of times is started as a shared task, the
 * clock is moved by hand, and a run counter shows whether the next try came. The closing waitFor
 * collects the result or the error.
 */
#include "core/database/write_pacing.h"
#include "core/concurrency/shared_task.h"

#include "fake_clock.h"
#include "task_wait.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace std::chrono_literals;

namespace {

QCoro::Task<> failing(int &runs, int failures, const char *message)
{
    // Counted before the throw, so failed runs show too: with failures at 2, runs 1 and 2 throw
    // and run 3 succeeds.
    ++runs;
    if (runs <= failures)
        throw std::runtime_error(message);
    co_return;
}

} // namespace

TEST(WritePacing, LockedWritesAreRetriedAfterGrowingPauses)
{
    FakeClock clock;
    int runs = 0;
    std::function<QCoro::Task<>()> action = [&] { return failing(runs, 2, "database is locked"); };
    auto run = SharedTask<>::start(WritePacing::runWithDatabaseLockRetry(action, QStringLiteral("label"), 3, clock));
    EXPECT_EQ(runs, 1);
    // One millisecond short of the first pause of 150 ms, so no second run may have come yet.
    clock.advance(149ms);
    EXPECT_EQ(runs, 1);
    clock.advance(1ms);
    EXPECT_EQ(runs, 2);
    clock.advance(350ms);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(run.isDone());
    ::waitFor(run.task());
}

TEST(WritePacing, GivesUpAfterFourRunsOrAtOnceOnOtherErrors)
{
    FakeClock clock;
    int runs = 0;
    std::function<QCoro::Task<>()> busy = [&] { return failing(runs, 10, "SQLITE_BUSY: busy"); };
    auto locked = SharedTask<>::start(WritePacing::runWithDatabaseLockRetry(busy, QStringLiteral("label"), 3, clock));
    clock.advance(150ms);
    clock.advance(350ms);
    clock.advance(750ms);
    // The first run plus 3 retries, after pauses of 150, 350 and 750 ms.
    EXPECT_EQ(runs, 4);
    EXPECT_THROW(::waitFor(locked.task()), std::runtime_error);

    int otherRuns = 0;
    std::function<QCoro::Task<>()> unique = [&] { return failing(otherRuns, 10, "UNIQUE constraint failed"); };
    auto other = SharedTask<>::start(WritePacing::runWithDatabaseLockRetry(unique, QStringLiteral("label"), 3, clock));
    EXPECT_EQ(otherRuns, 1);
    EXPECT_THROW(::waitFor(other.task()), std::runtime_error);
}

TEST(WritePacing, YieldsOnlyOnEveryThreeHundredthItem)
{
    // Index 0 is a multiple of 300 as well, yet it must finish without yielding.
    for (const qsizetype index : {0, 299, 301})
        EXPECT_TRUE(SharedTask<>::start(WritePacing::yieldCooperatively(index)).isDone()) << index;
    for (const qsizetype index : {300, 600}) {
        auto yielded = SharedTask<>::start(WritePacing::yieldCooperatively(index));
        EXPECT_FALSE(yielded.isDone()) << index;
        ::waitFor(yielded.task());
    }
}
