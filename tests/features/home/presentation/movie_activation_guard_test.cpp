#include "features/home/presentation/movie_activation_guard.h"

#include "task_wait.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <QCoro/QCoroTimer>

namespace {

QCoro::Task<> holdUntil(QTimer &release)
{
    co_await release;
}

} // namespace

TEST(MovieActivationGuard, ASecondActivationWhileTheFirstWaitsIsDroppedUnstarted)
{
    MovieActivationGuard guard;
    // Held until the timer is restarted with no delay.
    QTimer release;
    release.setSingleShot(true);
    release.start(std::chrono::minutes(1));
    int started = 0;
    std::function<QCoro::Task<>()> first = [&]() -> QCoro::Task<> {
        ++started;
        co_await holdUntil(release);
    };
    QCoro::Task<bool> running = guard.run(first);
    EXPECT_TRUE(guard.busy());
    std::function<QCoro::Task<>()> second = [&]() -> QCoro::Task<> {
        ++started;
        co_return;
    };
    EXPECT_FALSE(::waitFor(guard.run(second)));
    EXPECT_EQ(started, 1);

    release.start(0);
    EXPECT_TRUE(::waitFor(std::move(running)));
    EXPECT_FALSE(guard.busy());
    EXPECT_TRUE(::waitFor(guard.run(second)));
    EXPECT_EQ(started, 2);
}

TEST(MovieActivationGuard, AFailingActivationFreesTheGuard)
{
    MovieActivationGuard guard;
    std::function<QCoro::Task<>()> failing = []() -> QCoro::Task<> {
        throw std::runtime_error("lookup failed");
        co_return;
    };
    EXPECT_THROW(::waitFor(guard.run(failing)), std::runtime_error);
    EXPECT_FALSE(guard.busy());
}

// The home's model, and its guard with it, goes when "Switch profile" unloads the content while an
// activation still waits on its look-up: the end of that activation writes into no freed memory.
TEST(MovieActivationGuard, AnActivationThatOutlivesItsGuardEndsWithoutTouchingIt)
{
    auto guard = std::make_unique<MovieActivationGuard>();
    QTimer release;
    release.setSingleShot(true);
    release.start(std::chrono::minutes(1));
    bool ended = false;
    std::function<QCoro::Task<>()> waiting = [&]() -> QCoro::Task<> {
        co_await holdUntil(release);
        ended = true;
    };
    QCoro::Task<bool> running = guard->run(waiting);
    ASSERT_TRUE(guard->busy());
    guard.reset();

    release.start(0);
    EXPECT_TRUE(::waitFor(std::move(running)));
    EXPECT_TRUE(ended);
}
