/*
 * Decides what one Back press does from the home step, the exit switch and the time since the last
 * counted press.
 */
#include "core/input/double_back_exit.h"

#include "core/utils/clock.h"

DoubleBackExit::DoubleBackExit(Clock &clock, std::chrono::milliseconds exitWindow)
    : m_clock(clock), m_exitWindow(exitWindow)
{
}

DoubleBackExit::Outcome DoubleBackExit::unclaimedBack(const std::function<bool()> &backToHome)
{
    if (backToHome && backToHome())
        return Outcome::wentHome;
    if (!m_exitEnabled)
        return Outcome::nothing;
    const QDateTime now = m_clock.now();
    // The limit itself counts: with 2000 ms, a second press after exactly 2000 ms exits, one after
    // 2001 ms starts a new window.
    const bool withinWindow = m_lastPress && m_lastPress->msecsTo(now) <= m_exitWindow.count();
    m_lastPress = now;
    return withinWindow ? Outcome::exit : Outcome::showedMessage;
}
