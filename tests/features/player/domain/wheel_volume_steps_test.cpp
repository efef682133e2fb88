/*
 * Feeds runs of wheel events to the volume step counter and checks the sum of the signed steps.
 */
#include "features/player/domain/controls/wheel_volume_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The steps of a run of wheel events given as (angle delta, pixel delta).
int stepsOf(const std::vector<std::pair<double, double>> &events)
{
    // One counter serves the whole run, because distance left over from one event counts towards
    // the next.
    WheelVolumeSteps steps;
    int total = 0;
    for (const auto &[angle, pixels] : events)
        total += steps.onWheel(angle, pixels);
    return total;
}

} // namespace

TEST(WheelVolumeSteps, AMouseNotchIsAStepAndATouchpadStepsByDistance)
{
    // Pixel distance decides for a touchpad: thirty moves of -10 make -300 and -5 steps. In the
    // last case 50 - 30 + 50 would reach 70, but each turn restarts the count, so no step comes.
    const struct {
        const char *name;
        std::vector<std::pair<double, double>> events;
        int steps;
    } cases[] = {
        {"mouse notch down", {{120, 0}}, 1},
        {"mouse notches up", {{-120, 0}, {-120, 0}, {-120, 0}}, -3},
        {"one short swipe", std::vector<std::pair<double, double>>(10, {12, 6}), 1},
        {"a long swipe", std::vector<std::pair<double, double>>(30, {-24, -10}), -5},
        {"a swipe shorter than a step", {{10, 5}, {20, 10}, {60, 30}}, 0},
        {"a turn starts the distance again", {{100, 50}, {-30, -15}, {-30, -15}, {100, 50}}, 0},
    };
    for (const auto &test : cases)
        EXPECT_EQ(stepsOf(test.events), test.steps) << test.name;
}
