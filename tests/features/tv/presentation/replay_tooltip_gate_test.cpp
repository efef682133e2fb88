// The replay hint: shown at most three times over all launches, once per life of the list, never in the
// compact form nor once replays were opened, and gone after 4 s.
#include "features/tv/presentation/replay_tooltip_gate.h"

#include "core/storage/in_memory_preferences_store.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

// Each row gets its own preferences, fake clock and gate, so no count or dismissal leaks from one
// case into the next. A case seeds the stored state, asks the gate once, then reads back both the
// answer and the stored count. The second test keeps one store across several gates instead, which
// is how it plays successive lives of the list.
TEST(ReplayTooltipGate, TheHintShowsOnlyWhileItsCountDismissalFormAndListAllowIt)
{
    struct Case {
        const char *what;
        std::optional<qint64> shownCount;
        bool dismissed;
        bool compact;
        bool listShown;
        bool shows;
        qint64 countAfter;
    };
    const Case cases[] = {
        {"first launch", std::nullopt, false, false, true, true, 1},
        {"third time", 2, false, false, true, true, 3},
        {"fourth time", 3, false, false, true, false, 3},
        {"replays were opened", 0, true, false, true, false, 0},
        {"compact form", 0, false, true, true, false, 0},
        {"list gone meanwhile", 1, false, false, false, false, 1},
    };
    for (const Case &c : cases) {
        InMemoryPreferencesStore preferences;
        // An unset count stays absent instead of being stored as 0, so the first row covers a
        // missing key.
        if (c.shownCount)
            preferences.setInt(ReplayTooltipGate::kShownCountKey, *c.shownCount);
        preferences.setBool(ReplayTooltipGate::kDismissedKey, c.dismissed);
        FakeClock clock;
        ReplayTooltipGate gate(&preferences, clock);
        // The list's state goes in as a callable. Where it answers false, the count stays at 1: a
        // hint that was not shown uses up none of the three.
        gate.maybeShow(c.compact, [&] { return c.listShown; });
        EXPECT_EQ(gate.shown(), c.shows) << c.what;
        EXPECT_EQ(preferences.getInt(ReplayTooltipGate::kShownCountKey).value_or(0), c.countAfter) << c.what;
        // A refused hint counts as considered too.
        EXPECT_TRUE(gate.considered()) << c.what;
    }
}

TEST(ReplayTooltipGate, TheHintIsConsideredOncePerListLeavesAfterFourSecondsAndOpeningReplaysEndsItForGood)
{
    InMemoryPreferencesStore preferences;
    FakeClock clock;
    {
        ReplayTooltipGate gate(&preferences, clock);
        gate.maybeShow(false, [] { return true; });
        ASSERT_TRUE(gate.shown());
        gate.maybeShow(false, [] { return true; });
        EXPECT_EQ(preferences.getInt(ReplayTooltipGate::kShownCountKey), 1) << "once per life of the list";
        // 3900 ms and then 100 ms make exactly 4000 ms, so both sides of the limit are checked.
        clock.advance(3900ms);
        EXPECT_TRUE(gate.shown());
        clock.advance(100ms);
        EXPECT_FALSE(gate.shown());
        EXPECT_FALSE(preferences.getBool(ReplayTooltipGate::kDismissedKey).value_or(false)) << "a time-out only removes it";
    }
    // A new gate over the same store may show the hint again, which raises the count from 1 to 2.
    ReplayTooltipGate next(&preferences, clock);
    next.maybeShow(false, [] { return true; });
    ASSERT_TRUE(next.shown());
    next.replayOpened();
    EXPECT_FALSE(next.shown());
    EXPECT_EQ(preferences.getBool(ReplayTooltipGate::kDismissedKey), true);
    ReplayTooltipGate later(&preferences, clock);
    later.maybeShow(false, [] { return true; });
    // The count is 2, still below the limit of three, so only the stored dismissal can refuse
    // here.
    EXPECT_FALSE(later.shown());
    EXPECT_EQ(preferences.getInt(ReplayTooltipGate::kShownCountKey), 2);
}
