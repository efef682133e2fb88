/*
 * Checks the input rules that decide whether a key event acts, is dropped or ends the app. Small
 * helpers build the events, which are fed one by one to a gate or guard whose answer depends on
 * what it saw before, so the order of calls matters in these tests. The repeat gate and the reflex
 * guard take time from the event's own timestamp, while the Back rule reads a FakeClock moved by
 * hand. Nothing really waits, so limits can be checked to the millisecond.
 */
#include "core/input/double_back_exit.h"
#include "core/input/key_release_guard.h"
#include "core/input/reflex_activation_guard.h"
#include "core/input/remote_keys.h"
#include "core/input/tv_dpad_repeat_gate.h"
#include "core/input/tv_remote_shortcuts.h"
#include "fake_clock.h"

#include <gtest/gtest.h>

#include <utility>

using remote_keys::KeyEventInfo;
using remote_keys::KeyPhase;

namespace {

KeyEventInfo repeat(int key, quint64 timestampMs)
{
    return {key, static_cast<quint32>(key), KeyPhase::repeat, timestampMs};
}

// Key code and timestamp are fixed, so the physical key and the phase are all that can change the
// release guard's answer.
KeyEventInfo event(quint32 physicalKey, KeyPhase phase)
{
    return {Qt::Key_Escape, physicalKey, phase, 0};
}

KeyEventInfo key(int key, KeyPhase phase, quint64 timestampMs)
{
    return {key, static_cast<quint32>(key), phase, timestampMs};
}

} // namespace

// The key-down at 0 does not start the interval, so the repeat at 30 passes. Those at 60 and 90
// come 30 and 60 ms after it and are refused; 120 comes 90 ms after it, beyond the 80 ms limit,
// and passes.
TEST(TvDpadRepeatGate, HeldLeftKeyPassesEveryThirdRepeatAt30Ms)
{
    TvDpadRepeatGate gate;
    EXPECT_TRUE(gate.shouldProcess({Qt::Key_Left, 1, KeyPhase::down, 0}));
    QList<quint64> accepted;
    for (quint64 t = 30; t <= 300; t += 30)
        if (gate.shouldProcess(repeat(Qt::Key_Left, t)))
            accepted.append(t);
    EXPECT_EQ(accepted, (QList<quint64>{30, 120, 210, 300}));
}

TEST(TvDpadRepeatGate, IntervalsPerAxisAreInclusiveAndIndependent)
{
    TvDpadRepeatGate gate;
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Right, 1000)));
    // 79 ms after the accepted repeat is too early and exactly 80 ms is enough. The refused repeat
    // does not restart the interval, or 1080 would be judged 1 ms after it and fail.
    EXPECT_FALSE(gate.shouldProcess(repeat(Qt::Key_Right, 1079)));
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Right, 1080)));
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Down, 1081)));
    // Up is measured from Down's 1081, since both share the vertical axis: 111 ms is refused and
    // 112 ms passes.
    EXPECT_FALSE(gate.shouldProcess(repeat(Qt::Key_Up, 1192)));
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Up, 1193)));
    // Left is measured from Right's 1080, so exactly 80 ms have passed. The vertical repeat
    // accepted at 1193 plays no part.
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Left, 1160)));
    // Only arrows are gated, and key-downs and key-ups never are.
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Return, 1161)));
    EXPECT_TRUE(gate.shouldProcess({Qt::Key_Left, 1, KeyPhase::down, 1162}));
    EXPECT_TRUE(gate.shouldProcess({Qt::Key_Left, 1, KeyPhase::up, 1163}));
    // Reset forgets both axes. Without it Left at 1164 would be refused, just 4 ms after the one
    // accepted at 1160.
    gate.reset();
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Left, 1164)));
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Up, 1165)));
}

TEST(TvDpadRepeatGate, FastHorizontalModeUses48Ms)
{
    TvDpadRepeatGate gate(true);
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Left, 0)));
    // The repeat accepted at timestamp 0 counts as a real one; if 0 meant "none yet", 47 would
    // pass.
    EXPECT_FALSE(gate.shouldProcess(repeat(Qt::Key_Left, 47)));
    EXPECT_TRUE(gate.shouldProcess(repeat(Qt::Key_Left, 48)));
}

TEST(KeyReleaseGuard, BackKeyReleaseSwallowsRepeatsAndTheReleaseOfTheTakenKey)
{
    KeyReleaseGuard guard(KeyReleaseGuard::Repeats::swallow);
    // Nothing has been taken yet, so a release goes through.
    EXPECT_FALSE(guard.swallow(event(9, KeyPhase::up)));
    guard.take(9);
    // Another key's release passes and does not free key 9, whose repeats are still swallowed
    // below.
    EXPECT_FALSE(guard.swallow(event(10, KeyPhase::up)));
    EXPECT_TRUE(guard.swallow(event(9, KeyPhase::repeat)));
    EXPECT_TRUE(guard.swallow(event(9, KeyPhase::repeat)));
    // The release is swallowed and also ends the hold, which is why the next press and release of
    // key 9 pass.
    EXPECT_TRUE(guard.swallow(event(9, KeyPhase::up)));
    // The next press of the same key works normally.
    EXPECT_FALSE(guard.swallow(event(9, KeyPhase::down)));
    EXPECT_FALSE(guard.swallow(event(9, KeyPhase::up)));
}

TEST(KeyReleaseGuard, ExitScopeGuardLetsRepeatsPassAndAFreshPressFreesTheKey)
{
    KeyReleaseGuard guard(KeyReleaseGuard::Repeats::pass);
    guard.take(9);
    EXPECT_FALSE(guard.swallow(event(9, KeyPhase::repeat)));
    EXPECT_TRUE(guard.holdsKey());
    EXPECT_TRUE(guard.swallow(event(9, KeyPhase::up)));
    EXPECT_FALSE(guard.holdsKey());
    guard.take(9);
    // A new press while the key is still held means its release was missed. The guard lets go at
    // once, otherwise it would swallow the release of this new press.
    EXPECT_FALSE(guard.swallow(event(9, KeyPhase::down)));
    EXPECT_FALSE(guard.holdsKey());
}

TEST(ReflexActivationGuard, TheConfirmKeyRightAfterACloseIsSwallowedWholeAndTheNextPressActs)
{
    ReflexActivationGuard guard;
    guard.arm(1000);
    // The closing digit's own repeat and release come first and change nothing.
    EXPECT_FALSE(guard.swallow(key(Qt::Key_4, KeyPhase::repeat, 1030)));
    EXPECT_FALSE(guard.swallow(key(Qt::Key_4, KeyPhase::up, 1060)));
    // The press is swallowed 200 ms after arming. Its repeat and release go with it, so the
    // receiver does not see the end of a press whose start it never got.
    EXPECT_TRUE(guard.swallow(key(Qt::Key_Return, KeyPhase::down, 1200)));
    EXPECT_TRUE(guard.swallow(key(Qt::Key_Return, KeyPhase::repeat, 1700)));
    EXPECT_TRUE(guard.swallow(key(Qt::Key_Return, KeyPhase::up, 1750)));
    EXPECT_FALSE(guard.swallow(key(Qt::Key_Return, KeyPhase::down, 1800)));
    EXPECT_FALSE(guard.swallow(key(Qt::Key_Return, KeyPhase::up, 1850)));
}

TEST(ReflexActivationGuard, OnlyAnActivationKeyThatComesNextAndInTimeIsSwallowed)
{
    using Follow = ReflexActivationGuard::Follow;
    struct Case {
        const char *what;
        // One entry per event fed in, releases included, matched by position with the expected
        // answers in swallowed.
        QList<KeyEventInfo> downs;
        QList<bool> swallowed;
        Follow follow = Follow::nextPress;
    };
    // The window is 1000 ms from arming and includes its end: armed at 1000, a press at 2000 is
    // swallowed and one at 2001 acts. In the run, the press at 1600 comes 500 ms after the one at
    // 1100 and is swallowed, while 2101 comes 501 ms after 1600 and acts.
    const QList<Case> cases{
        {"Space is a confirm key too", {key(Qt::Key_Space, KeyPhase::down, 1100)}, {true}},
        {"the remote's OK", {key(Qt::Key_Select, KeyPhase::down, 1100)}, {true}},
        {"at the window's end", {key(Qt::Key_Enter, KeyPhase::down, 2000)}, {true}},
        {"past the window", {key(Qt::Key_Return, KeyPhase::down, 2001)}, {false}},
        {"another key first", {key(Qt::Key_Down, KeyPhase::down, 1100), key(Qt::Key_Return, KeyPhase::down, 1200)}, {false, false}},
        {"only the next press after a close", {key(Qt::Key_Return, KeyPhase::down, 1100), key(Qt::Key_Return, KeyPhase::down, 1200)}, {true, false}},
        {"a run, as a remote's repeat sends it: each press within the gap of the last, with its release",
         {key(Qt::Key_Return, KeyPhase::down, 1100), key(Qt::Key_Return, KeyPhase::up, 1150), key(Qt::Key_Return, KeyPhase::down, 1600),
          key(Qt::Key_Return, KeyPhase::up, 1650), key(Qt::Key_Return, KeyPhase::down, 2101), key(Qt::Key_Return, KeyPhase::up, 2150)},
         {true, true, true, true, false, false},
         Follow::run},
        {"another key ends a run",
         {key(Qt::Key_Return, KeyPhase::down, 1100), key(Qt::Key_Down, KeyPhase::down, 1200), key(Qt::Key_Return, KeyPhase::down, 1300)},
         {true, false, false},
         Follow::run},
    };
    for (const Case &c : cases) {
        ReflexActivationGuard guard;
        guard.arm(1000, c.follow);
        QList<bool> swallowed;
        for (const KeyEventInfo &down : c.downs)
            swallowed.append(guard.swallow(down));
        EXPECT_EQ(swallowed, c.swallowed) << c.what;
        // The guard has disarmed in each case, whether the press was swallowed, came too late or
        // was another key.
        EXPECT_FALSE(guard.isArmed()) << c.what;
    }
    ReflexActivationGuard unarmed;
    EXPECT_FALSE(unarmed.swallow(key(Qt::Key_Return, KeyPhase::down, 0)));
}

TEST(DoubleBackExit, SecondPressWithinTwoSecondsExits)
{
    FakeClock clock;
    DoubleBackExit exit(clock);
    // With no step back to offer, the press goes straight to the exit count.
    EXPECT_EQ(exit.unclaimedBack({}), DoubleBackExit::Outcome::showedMessage);
    clock.advance(std::chrono::milliseconds(1500));
    EXPECT_EQ(exit.unclaimedBack({}), DoubleBackExit::Outcome::exit);
    clock.advance(std::chrono::milliseconds(2500));
    EXPECT_EQ(exit.unclaimedBack({}), DoubleBackExit::Outcome::showedMessage);
    // The limit is inclusive: exactly 2000 ms after the message still exits, while the 2500 ms gap
    // above starts over with a new message.
    clock.advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(exit.unclaimedBack({}), DoubleBackExit::Outcome::exit);
}

TEST(DoubleBackExit, StepBackToHomeComesFirstAndDoesNotCountAsAPress)
{
    FakeClock clock;
    DoubleBackExit exit(clock);
    bool onHome = false;
    // Answers true when it moved to Home and false when already there; false hands the press on to
    // the exit rule.
    const auto backToHome = [&onHome] {
        if (onHome)
            return false;
        onHome = true;
        return true;
    };
    EXPECT_EQ(exit.unclaimedBack(backToHome), DoubleBackExit::Outcome::wentHome);
    clock.advance(std::chrono::milliseconds(500));
    // Only 500 ms after the step to Home this press still shows the message, so the step was not
    // taken as a first press.
    EXPECT_EQ(exit.unclaimedBack(backToHome), DoubleBackExit::Outcome::showedMessage);
    clock.advance(std::chrono::milliseconds(500));
    EXPECT_EQ(exit.unclaimedBack(backToHome), DoubleBackExit::Outcome::exit);
}

// A narrow window's Back may not quit: it still steps back to Home, and on Home it does nothing, however
// quickly it comes again.
TEST(DoubleBackExit, WithoutTheExitOnlyTheStepBackIsTaken)
{
    FakeClock clock;
    DoubleBackExit exit(clock);
    exit.setExitEnabled(false);
    bool onHome = false;
    // exchange gives back the old value, so the first call answers true and the later ones false.
    const auto backToHome = [&onHome] { return !std::exchange(onHome, true); };
    EXPECT_EQ(exit.unclaimedBack(backToHome), DoubleBackExit::Outcome::wentHome);
    for (int press = 0; press < 3; ++press) {
        clock.advance(std::chrono::milliseconds(300));
        EXPECT_EQ(exit.unclaimedBack(backToHome), DoubleBackExit::Outcome::nothing);
    }
    exit.setExitEnabled(true);
    // The clock has not moved since the last ignored press, so had that one counted, this would be
    // an exit.
    EXPECT_EQ(exit.unclaimedBack(backToHome), DoubleBackExit::Outcome::showedMessage) << "no earlier press counted";
}

// Play and Pause share the toggle key, Next and Previous stay as they are, and 0 means the key has
// no notification key.
TEST(TvRemoteShortcuts, MediaKeysBecomeTheirNotificationKey)
{
    EXPECT_EQ(TvRemoteShortcuts::mediaNotificationKey(Qt::Key_MediaPlay), Qt::Key_MediaTogglePlayPause);
    EXPECT_EQ(TvRemoteShortcuts::mediaNotificationKey(Qt::Key_MediaPause), Qt::Key_MediaTogglePlayPause);
    EXPECT_EQ(TvRemoteShortcuts::mediaNotificationKey(Qt::Key_MediaNext), Qt::Key_MediaNext);
    EXPECT_EQ(TvRemoteShortcuts::mediaNotificationKey(Qt::Key_MediaPrevious), Qt::Key_MediaPrevious);
    EXPECT_EQ(TvRemoteShortcuts::mediaNotificationKey(Qt::Key_Escape), 0);
}
