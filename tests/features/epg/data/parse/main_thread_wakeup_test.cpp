#include "features/epg/data/parse/main_thread_wakeup.h"

#include "task_wait.h"

#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kLongPoll = 30s;
constexpr auto kShortPoll = 20ms;

QCoro::Task<> notifiedSoon(MainThreadWakeup &wakeup, std::chrono::milliseconds poll)
{
    QTimer::singleShot(0, [&wakeup] { wakeup.notify(); });
    co_await wakeup.wait(poll);
}

} // namespace

// The poll timer of a long wait that a notice ended is still pending: a shorter wait after it must not
// count on it.
TEST(MainThreadWakeup, ShorterWaitResumesWithinItsOwnPollAfterLongWaitsWereNotified)
{
    const std::shared_ptr<MainThreadWakeup> wakeup = MainThreadWakeup::create();
    for (int i = 0; i < 3; ++i)
        ::waitFor(notifiedSoon(*wakeup, kLongPoll));
    QElapsedTimer elapsed;
    elapsed.start();
    ::waitFor([](MainThreadWakeup &w) -> QCoro::Task<> { co_await w.wait(kShortPoll); }(*wakeup));
    EXPECT_LT(elapsed.elapsed(), std::chrono::duration_cast<std::chrono::milliseconds>(kLongPoll).count() / 2);
}

// Many notified waits leave a wait without any notice still resumed by its poll.
TEST(MainThreadWakeup, UnnotifiedWaitResumesByItsPollAfterManyNotifiedOnes)
{
    const std::shared_ptr<MainThreadWakeup> wakeup = MainThreadWakeup::create();
    for (int i = 0; i < 200; ++i)
        ::waitFor(notifiedSoon(*wakeup, kShortPoll));
    bool resumed = false;
    ::waitFor([](MainThreadWakeup &w, bool &done) -> QCoro::Task<> {
        co_await w.wait(kShortPoll);
        done = true;
    }(*wakeup, resumed));
    EXPECT_TRUE(resumed);
}
