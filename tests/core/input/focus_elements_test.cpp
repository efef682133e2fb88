/*
 * Checks how key presses become taps and long presses, and how a key still held when something
 * opens is kept from acting there. Key events and the end of the long-press time are fed in by
 * direct calls, so no test depends on a real timer.
 */
#include "core/input/focus_activation.h"
#include "core/input/held_activation_key_guard.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using Action = FocusActivationRules::Action;
using Decision = HeldActivationKeyGuard::Decision;

TEST(FocusActivation, ShortPressTapsOnReleaseAndAHeldKeyLongPressesOnce)
{
    FocusActivation activation;
    // The name must match a declared property: setProperty with an unknown name only adds a
    // dynamic one, and no long press would come.
    activation.setProperty("hasLongPress", true);
    QSignalSpy taps(&activation, &FocusActivation::tapped);
    QSignalSpy longPresses(&activation, &FocusActivation::longPressed);
    EXPECT_TRUE(activation.keyPressed(Qt::Key_Return, false));
    EXPECT_TRUE(activation.keyReleased(Qt::Key_Return, false));
    EXPECT_EQ(taps.size(), 1);

    activation.keyPressed(Qt::Key_Space, false);
    activation.elapseLongPress();
    activation.keyPressed(Qt::Key_Space, true);
    // The long press has used up this hold, so the release must not tap: the tap count stays at 1.
    activation.keyReleased(Qt::Key_Space, false);
    EXPECT_EQ(longPresses.size(), 1);
    EXPECT_EQ(taps.size(), 1);
    // Other keys are not the element's.
    EXPECT_FALSE(activation.keyPressed(Qt::Key_Left, false));
}

TEST(FocusActivation, WithoutLongPressAHeldKeyStillTapsAndLosingFocusCancels)
{
    FocusActivationRules rules;
    EXPECT_TRUE(rules.keyDown());
    // Without a long press the elapsed time changes nothing, and the release still taps.
    EXPECT_EQ(rules.longPressElapsed(false), Action::none);
    EXPECT_EQ(rules.keyUp(), Action::tap);
    EXPECT_TRUE(rules.keyDown());
    // The reset forgets the pressed key, so the release that follows finds nothing to finish.
    rules.reset();
    EXPECT_EQ(rules.keyUp(), Action::none);
}

TEST(HeldActivationKeyGuard, RepeatsAndReleaseOfTheOpeningKeyAreSwallowedOnce)
{
    HeldActivationKeyGuard guard({Qt::Key_Return, Qt::Key_Left});
    // Left was held as well, but it is not an activation key, so the guard does not keep it.
    EXPECT_EQ(guard.heldAtOpen(), QSet<int>{Qt::Key_Return});
    EXPECT_EQ(guard.onKey(Qt::Key_Return, false, true), Decision::handled);
    EXPECT_EQ(guard.onKey(Qt::Key_Left, true, false), Decision::pass);
    // The release ends the guard for this key, so the next full press and release pass through.
    EXPECT_EQ(guard.onKey(Qt::Key_Return, true, false), Decision::handled);
    EXPECT_EQ(guard.onKey(Qt::Key_Return, false, false), Decision::pass);
    EXPECT_EQ(guard.onKey(Qt::Key_Return, true, false), Decision::pass);

    HeldActivationKeyGuard fresh({Qt::Key_Enter});
    // A new press that is not a repeat means the key was let go in between. It passes and ends the
    // guard, so its release passes too.
    EXPECT_EQ(fresh.onKey(Qt::Key_Enter, false, false), Decision::pass);
    EXPECT_EQ(fresh.onKey(Qt::Key_Enter, true, false), Decision::pass);
}
