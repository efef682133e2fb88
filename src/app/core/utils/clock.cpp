#include "core/utils/clock.h"

#include <QCoro/QCoroTimer>

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}
