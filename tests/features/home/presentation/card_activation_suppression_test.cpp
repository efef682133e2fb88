/*
 * Drives a suppression window with a hand-moved clock and checks its exact end.
 */
#include "features/home/presentation/card_activation_suppression.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(CardActivationSuppression, WindowsAfterADialogAndAfterAConfirmation)
{
    FakeClock clock;
    CardActivationSuppression suppression(clock);
    EXPECT_FALSE(suppression.isSuppressed());

    // Without an argument the window lasts 700 ms: at 699 it still holds, and at 700 it is already
    // over.
    suppression.suppress();
    clock.advance(699ms);
    EXPECT_TRUE(suppression.isSuppressed());
    clock.advance(1ms);
    EXPECT_FALSE(suppression.isSuppressed());

    suppression.suppress(CardActivationSuppression::kAfterConfirmation);
    clock.advance(999ms);
    EXPECT_TRUE(suppression.isSuppressed());
    // A shorter window replaces a longer one.
    suppression.suppress(1ms);
    clock.advance(1ms);
    EXPECT_FALSE(suppression.isSuppressed());
}
