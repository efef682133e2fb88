// The completion that sync runs and first loads hand to their waiters.
#include "core/sync/one_shot.h"

#include "fake_clock.h"
#include "task_wait.h"

#include <gtest/gtest.h>

TEST(OneShot, WaitersGetTheFirstCompletionGiveUpAtTheLimitAndAreReleasedWhenItGoes)
{
    FakeClock clock;
    auto shot = std::make_unique<OneShot<int>>();
    QCoro::Task<std::optional<int>> early = waitAtMost(shot->task(), clock, std::chrono::seconds(2));
    clock.advance(std::chrono::seconds(3));
    EXPECT_EQ(::waitFor(std::move(early)), std::nullopt);
    QCoro::Task<std::optional<int>> late = waitAtMost(shot->task(), clock, std::chrono::seconds(2));

    shot->complete(4);
    shot->complete(5);
    EXPECT_EQ(::waitFor(std::move(late)), 4);

    // One that goes uncompleted ends its waiters with a failure instead of leaving them suspended.
    shot = std::make_unique<OneShot<int>>();
    QCoro::Task<std::optional<int>> orphan = waitAtMost(shot->task(), clock, std::chrono::seconds(2));
    OneShot<int> moved(std::move(*shot));
    shot.reset();
    EXPECT_FALSE(moved.isComplete());
    {
        const OneShot<int> gone(std::move(moved));
    }
    EXPECT_THROW(::waitFor(std::move(orphan)), std::runtime_error);
}
