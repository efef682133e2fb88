#include "fake_clock.h"
#include "shared/widgets/snack_bar_queue.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(SnackBarQueue, ANewBarReplacesTheShownOneAndWaitingBarsFollowInTurn)
{
    FakeClock clock;
    SnackBarQueue bars(clock);
    bars.show(QStringLiteral("error"), QStringLiteral("First"));
    bars.show(QStringLiteral("error"), QStringLiteral("Second"));
    EXPECT_EQ(bars.message(), QStringLiteral("Second")) << "the second error does not wait for the first";
    EXPECT_EQ(bars.queued(), 0);
    clock.advance(2999ms);
    EXPECT_TRUE(bars.showing());
    clock.advance(1ms);
    EXPECT_FALSE(bars.showing()) << "an error stays 3 s";

    bars.show(QStringLiteral("info"), QStringLiteral("Shown"));
    bars.custom(Qt::red, 0xE2CE, QStringLiteral("Queued"), {}, false);
    EXPECT_EQ(bars.message(), QStringLiteral("Shown"));
    EXPECT_EQ(bars.queued(), 1);
    clock.advance(2000ms);
    EXPECT_EQ(bars.message(), QStringLiteral("Queued"));
    EXPECT_EQ(bars.color(), QColor(Qt::red));
}

TEST(SnackBarQueue, TvDurationsAndBarsWithAnAction)
{
    FakeClock clock;
    SnackBarQueue bars(clock);
    bars.setTv(true);
    bars.show(QStringLiteral("success"), QStringLiteral("Saved"));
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
    clock.advance(60s);
    EXPECT_TRUE(bars.showing()) << "a bar with an action does not go by itself";
    bars.triggerAction();
    EXPECT_EQ(actions, 1);
    EXPECT_FALSE(bars.showing());

    EXPECT_EQ(snack_bar_rules::sideMargin(1200), 320);
    EXPECT_EQ(snack_bar_rules::sideMargin(400), 15);
}
