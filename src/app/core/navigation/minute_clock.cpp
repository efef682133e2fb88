/*
 * Holds a local time that moves on once a minute: `fire` rereads the clock, tells the views, then
 * arms a single-shot timer for the next minute.
 */
#include "core/navigation/minute_clock.h"

#include "core/utils/clock.h"
#include "core/utils/clock_time_format.h"

MinuteClock::MinuteClock(QObject *parent) : MinuteClock(Clock::system(), parent) {}

MinuteClock::MinuteClock(Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &MinuteClock::fire);
    m_now = m_clock.now().toLocalTime();
    schedule();
}

QDateTime MinuteClock::nextMinute(const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    // Seconds are cut before 60 are added: 10:59:42 becomes 10:59:00, then 11:00:00.
    const QDateTime start(local.date(), QTime(local.time().hour(), local.time().minute()), local.timeSpec());
    return start.addSecs(60);
}

QString MinuteClock::text() const
{
    return formatClockTime(m_now, parseClockTimeFormat(m_format));
}

void MinuteClock::fire()
{
    m_now = m_clock.now().toLocalTime();
    emit nowChanged();
    schedule();
}

void MinuteClock::schedule()
{
    const QDateTime now = m_clock.now();
    // Measured afresh each time, so late ticks do not add up.
    m_timer.start(static_cast<int>(std::max<qint64>(0, now.msecsTo(nextMinute(now)))));
}
