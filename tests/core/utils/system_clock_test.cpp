// The system clock's sleeps and timers never end before the time asked: a retry that honours a
// server's pause must not come sooner.
#include "core/utils/clock.h"

#include "task_wait.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

TEST(SystemClock, NeitherASleepNorATimerEndsBeforeItsTime)
{
    SystemClock clock;
    for (const std::chrono::milliseconds duration : {40ms, 130ms, 310ms}) {
        const qint64 asked = std::chrono::nanoseconds(duration).count();
        QElapsedTimer elapsed;
        elapsed.start();
        ::waitFor(clock.sleep(duration));
        EXPECT_GE(elapsed.nsecsElapsed(), asked) << duration.count() << " ms asleep";

        qint64 firedAt = -1;
        elapsed.restart();
        const std::unique_ptr<ClockTimer> timer = clock.startTimer(duration, [&] { firedAt = elapsed.nsecsElapsed(); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return firedAt >= 0; }, 10000));
        EXPECT_GE(firedAt, asked) << duration.count() << " ms timer";
    }
}
