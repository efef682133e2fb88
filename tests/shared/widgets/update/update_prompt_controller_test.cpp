/*
 * Checks that a new controller reports itself covered, and that coveredChanged fires when the
 * value really changes, not when the current one is set again.
 */
#include "shared/widgets/update/update_prompt_controller.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(UpdatePromptControllerTest, StartsCoveredSoTheCheckWaitsForTheCurtainToLift)
{
    UpdatePromptController controller;
    EXPECT_TRUE(controller.covered());
    QSignalSpy changes(&controller, &UpdatePromptController::coveredChanged);
    controller.setCovered(true);
    EXPECT_EQ(changes.count(), 0) << "the splash's first value changes nothing";
    controller.setCovered(false);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(controller.covered());
}
