/*
 * Runs the snack bar queue on a fake clock, so that each bar's lifetime can be checked to the
 * millisecond without waiting. Bars enter through show, custom or withAction, and either replace
 * the shown one or wait for it. They leave when their time is up, when their action is used or,
 * for errors, when a key or click comes after they could be read.
 */
#include "fake_clock.h"
#include "shared/widgets/snack_bar_queue.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The receiver is a throwaway object unknown to the queue, so a bar can react only if the queue
// watches the input of the whole application.
void pressKey()
{
    QObject receiver;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &press);
}

void click()
{
    QObject receiver;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&receiver, &press);
}

} // namespace

TEST(SnackBarQueue, ANewBarReplacesTheShownOneAndWaitingBarsFollowInTurn)
{
    FakeClock clock;
    SnackBarQueue bars(clock);
    bars.show(QStringLiteral("error"), QStringLiteral("First"));
    bars.show(QStringLiteral("error"), QStringLiteral("Second"));
    EXPECT_EQ(bars.message(), QStringLiteral("Second")) << "the second error does not wait for the first";
    EXPECT_EQ(bars.queued(), 0);

    bars.show(QStringLiteral("info"), QStringLiteral("Shown"));
    // The last argument, false, makes this bar wait instead of replacing the one shown.
    bars.custom(Qt::red, 0xE2CE, QStringLiteral("Queued"), {}, false);
    EXPECT_EQ(bars.message(), QStringLiteral("Shown"));
    EXPECT_EQ(bars.queued(), 1);
    clock.advance(4000ms);
    EXPECT_EQ(bars.message(), QStringLiteral("Queued"));
    EXPECT_EQ(bars.color(), QColor(Qt::red));
}

TEST(SnackBarQueue, ABarStaysAsItsCallerSaysElseLongEnoughToBeReadAndAnErrorUntilItIsRead)
{
    FakeClock clock;
    SnackBarQueue bars(clock);
    bars.show(QStringLiteral("success"), QStringLiteral("Saved"), 2000);
    // Each limit is tested from both sides: still there one millisecond before, gone on the
    // millisecond itself.
    clock.advance(1999ms);
    EXPECT_TRUE(bars.showing());
    clock.advance(1ms);
    EXPECT_FALSE(bars.showing()) << "the caller's duration holds";

    bars.show(QStringLiteral("info"), QStringLiteral("Reminder removed"));
    clock.advance(3999ms);
    EXPECT_TRUE(bars.showing());
    clock.advance(1ms);
    EXPECT_FALSE(bars.showing()) << "without a duration a message stays 4 s";
    EXPECT_EQ(bars.message(), QStringLiteral("Reminder removed")) << "the bar fading out keeps its text";

    bars.show(QStringLiteral("error"), QStringLiteral("The server cannot find this playlist"));
    // One second is too early to count as read and the 4 seconds used further down are enough; the
    // tests leave the exact limit between them open.
    clock.advance(1s);
    pressKey();
    EXPECT_TRUE(bars.showing()) << "a key pressed before the error could be read leaves it";
    clock.advance(2min);
    EXPECT_TRUE(bars.showing()) << "an error stays until it is read";
    pressKey();
    EXPECT_FALSE(bars.showing()) << "the next key once it has been read puts it away";
    // A key with no bar showing must do no harm to the next error, which starts unread.
    pressKey();

    bars.show(QStringLiteral("error"), QStringLiteral("Unable to update reminder"));
    clock.advance(4s);
    click();
    EXPECT_FALSE(bars.showing()) << "so does a click";
    bars.show(QStringLiteral("error"), QStringLiteral("Timed out"), 3000);
    clock.advance(3000ms);
    EXPECT_FALSE(bars.showing()) << "an error given a duration keeps to it";
}

TEST(SnackBarQueue, TvDurationsAndBarsWithAnAction)
{
    FakeClock clock;
    SnackBarQueue bars(clock);
    bars.setTv(true);
    // On a TV 4 s is a minimum, not a fixed time: 2000 becomes 4000, while the 6000 below stays
    // 6000.
    bars.show(QStringLiteral("success"), QStringLiteral("Saved"), 2000);
    clock.advance(3999ms);
    EXPECT_TRUE(bars.showing()) << "a 2 s success stays 4 s on a TV";
    clock.advance(1ms);
    EXPECT_FALSE(bars.showing());
    bars.show(QStringLiteral("warning"), QStringLiteral("Slow"), 6000);
    clock.advance(5999ms);
    EXPECT_TRUE(bars.showing());
    clock.advance(1ms);
    EXPECT_FALSE(bars.showing());

    int actions = 0;
    QObject::connect(&bars, &SnackBarQueue::actionTriggered, [&] { ++actions; });
    bars.custom(Qt::white, 0, QStringLiteral("Undo?"), QStringLiteral("Undo"));
    // Neither a minute nor a key puts this bar away, as it was given no duration and still offers
    // its action.
    clock.advance(60s);
    pressKey();
    EXPECT_TRUE(bars.showing()) << "a bar with an action does not go by itself";
    bars.triggerAction();
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(bars.showing());

    bars.setTv(false);
    bars.show(QStringLiteral("info"), QStringLiteral("Shown"));
    // The bar waits 4 s behind the info bar, and its own 10 s count from the moment it appears,
    // not from this call. It therefore goes 14 s after being queued.
    bars.withAction(QStringLiteral("success"), QStringLiteral("Connection restored"), QStringLiteral("Reload"), 10000, false);
    EXPECT_EQ(bars.message(), QStringLiteral("Shown")) << "it waits its turn";
    clock.advance(4000ms);
    EXPECT_EQ(bars.actionLabel(), QStringLiteral("Reload"));
    EXPECT_EQ(bars.color(), snack_bar_rules::variant(QStringLiteral("success")).color);
    clock.advance(9999ms);
    EXPECT_TRUE(bars.showing());
    clock.advance(1ms);
    EXPECT_FALSE(bars.showing()) << "an action bar given a time goes after it, used or not";
    // Running out of time is not the same as using the action, so the count stays at the one from
    // before.
    EXPECT_EQ(actions, 1);

    // A width of 1200 leaves 1200 - 2 * 320 = 560 for the bar; a width of 400 leaves 370.
    EXPECT_EQ(snack_bar_rules::sideMargin(1200), 320);
    EXPECT_EQ(snack_bar_rules::sideMargin(400), 15);
}
