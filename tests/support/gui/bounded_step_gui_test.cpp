// A step of the harness that never ends fails the test at its bound, naming itself, instead of hanging
// until ctest's time-out.
#include "gui/bounded_step.h"

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

TEST(BoundedStepDeathTest, AStepPastItsBoundEndsTheProcessNamingIt)
{
    // The process has threads of Qt and of the watchdog: the death runs in a fresh process of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            const gui::BoundedStep step("waiting for nothing", std::chrono::milliseconds(200));
            std::this_thread::sleep_for(std::chrono::minutes(10));
        },
        "HUNG: waiting for nothing did not end within 200 ms");
}
