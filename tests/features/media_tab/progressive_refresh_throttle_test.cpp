/*
 * Exercises a refresh throttle on a fake clock, so time passes only when a test advances it. A
 * request reaches the throttle, which calls back at once or when the gap ends; the callback's bool
 * says whether the refresh took place. Counting those refreshes and the clock's pending timers
 * shows what became of each request.
 */
#include "features/media_tab/progressive_refresh_throttle.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kGap = ProgressiveRefreshThrottle::kGap;

// The throttle is built from the clock and calls back through this object, so the clock is
// declared first and a Counted must stay where it was made.
struct Counted {
    FakeClock clock;
    int refreshes = 0;
    bool busy = false;
    ProgressiveRefreshThrottle throttle{clock, [this] {
                                            if (busy)
                                                return false;
                                            ++refreshes;
                                            return true;
                                        }};
};

} // namespace

TEST(ProgressiveRefreshThrottle, TheFirstRequestRefreshesAtOnceAndABurstInsideTheGapOnceAtItsEnd)
{
    Counted c;
    c.throttle.request();
    EXPECT_EQ(c.refreshes, 1);

    c.clock.advance(500ms);
    c.throttle.request();
    c.clock.advance(500ms);
    c.throttle.request();
    c.throttle.request();
    EXPECT_EQ(c.refreshes, 1) << "inside the gap";
    // 1000 ms have passed since the first refresh, so this stops 1 ms short of the gap's end;
    // later requests do not extend it.
    c.clock.advance(kGap - 1000ms - 1ms);
    EXPECT_EQ(c.refreshes, 1);
    c.clock.advance(1ms);
    EXPECT_EQ(c.refreshes, 2) << "the last request of the burst is not lost";

    c.clock.advance(kGap * 3);
    EXPECT_EQ(c.refreshes, 2) << "no request, no refresh";
    c.throttle.request();
    EXPECT_EQ(c.refreshes, 3) << "a gap after the last refresh runs at once";
    EXPECT_EQ(c.clock.timerCount(), 0u);
}

TEST(ProgressiveRefreshThrottle, ABusyListIsAskedAgainAGapLater)
{
    Counted c;
    c.busy = true;
    c.throttle.request();
    EXPECT_EQ(c.refreshes, 0);
    c.throttle.request();
    c.clock.advance(kGap - 1ms);
    EXPECT_EQ(c.refreshes, 0);
    c.busy = false;
    c.clock.advance(1ms);
    EXPECT_EQ(c.refreshes, 1);
    c.clock.advance(kGap * 2);
    EXPECT_EQ(c.refreshes, 1);
}

TEST(ProgressiveRefreshThrottle, AWaitingRefreshEndsWithTheThrottle)
{
    FakeClock clock;
    int refreshes = 0;
    {
        ProgressiveRefreshThrottle throttle(clock, [&refreshes] {
            ++refreshes;
            return true;
        });
        throttle.request();
        throttle.request();
        EXPECT_EQ(clock.timerCount(), 1u);
    }
    // The second request left one timer; with the throttle destroyed, passing its due time must
    // call nothing.
    clock.advance(kGap);
    EXPECT_EQ(refreshes, 1);
}
