#include "core/utils/clock.h"

#include <QCoro/QCoroTimer>
#include <QTimer>

namespace {

// Destroying the timer stops it at once, so nothing of it lingers; Qt allows that also from inside its
// own timeout. Precise: a coarse timer may end up to 5 % early, and a server that asked for a second's
// pause refuses a retry that comes sooner.
class SystemClockTimer final : public ClockTimer {
public:
    SystemClockTimer(std::chrono::milliseconds duration, std::function<void()> onTimeout)
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(onTimeout));
        m_timer.start(duration);
    }

private:
    QTimer m_timer;
};

} // namespace

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

QCoro::Task<> SystemClock::sleep(std::chrono::milliseconds duration)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(duration);
    co_await timer;
}

std::unique_ptr<ClockTimer> SystemClock::startTimer(std::chrono::milliseconds duration, std::function<void()> onTimeout)
{
    return std::make_unique<SystemClockTimer>(duration, std::move(onTimeout));
}

Clock &Clock::system()
{
    static SystemClock clock;
    return clock;
}
