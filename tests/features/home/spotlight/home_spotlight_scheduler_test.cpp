#include "features/home/spotlight/home_spotlight_scheduler.h"

#include "fake_clock.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(HomeSpotlightScheduler, OnlyTheSettledFocusFiresWithItsOwnToken)
{
    FakeClock clock;
    HomeSpotlightScheduler scheduler(clock);
    QList<QPair<QString, qint64>> fired;
    const auto record = [&](const QString &key) { return [&fired, key](qint64 token) { fired.append({key, token}); }; };

    EXPECT_TRUE(scheduler.request(QStringLiteral("movie:1"), record(QStringLiteral("movie:1"))));
    clock.advance(100ms);
    EXPECT_TRUE(scheduler.request(QStringLiteral("movie:2"), record(QStringLiteral("movie:2"))));
    clock.advance(100ms);
    EXPECT_TRUE(scheduler.request(QStringLiteral("movie:1"), record(QStringLiteral("movie:1"))));
    clock.advance(274ms);
    EXPECT_TRUE(fired.isEmpty());
    EXPECT_TRUE(scheduler.hasPendingTimer());
    clock.advance(1ms);

    ASSERT_EQ(fired.size(), 1);
    EXPECT_EQ(fired[0].first, QStringLiteral("movie:1"));
    EXPECT_TRUE(scheduler.isCurrent(fired[0].second));
    EXPECT_FALSE(scheduler.hasPendingTimer());
    EXPECT_EQ(scheduler.pendingKey(), QStringLiteral("movie:1"));
    EXPECT_EQ(scheduler.sinceIntent(fired[0].second), 275ms);
    EXPECT_EQ(scheduler.debounceOvershoot(fired[0].second), 0ms);
}

TEST(HomeSpotlightScheduler, ARepeatedFocusKeepsTheFirstTimerAndAFiredKeyCanBeAskedAgain)
{
    FakeClock clock;
    HomeSpotlightScheduler scheduler(clock);
    int fires = 0;
    ASSERT_TRUE(scheduler.request(QStringLiteral("series:7"), [&](qint64) { ++fires; }));
    clock.advance(200ms);
    EXPECT_FALSE(scheduler.request(QStringLiteral("series:7"), [&](qint64) { fires += 100; }));
    clock.advance(75ms);
    EXPECT_EQ(fires, 1);

    EXPECT_TRUE(scheduler.request(QStringLiteral("series:7"), [&](qint64) { ++fires; }));
    clock.advance(275ms);
    EXPECT_EQ(fires, 2);
}

TEST(HomeSpotlightScheduler, CancelAndImmediateStartsMakeEarlierTokensStale)
{
    FakeClock clock;
    HomeSpotlightScheduler scheduler(clock);
    int fires = 0;
    scheduler.request(QStringLiteral("movie:1"), [&](qint64) { ++fires; });
    scheduler.cancel();
    clock.advance(1s);
    EXPECT_EQ(fires, 0);
    EXPECT_FALSE(scheduler.pendingKey());

    const qint64 immediate = scheduler.beginImmediate(QStringLiteral("movie:3"));
    EXPECT_TRUE(scheduler.isImmediate(immediate));
    clock.advance(40ms);
    // Measured from zero: an immediate start expects no debounce.
    EXPECT_EQ(scheduler.debounceOvershoot(immediate), 40ms);

    scheduler.cancel();
    EXPECT_FALSE(scheduler.sinceIntent(immediate));
    EXPECT_FALSE(scheduler.debounceOvershoot(immediate));
    EXPECT_FALSE(scheduler.isImmediate(immediate));
}
