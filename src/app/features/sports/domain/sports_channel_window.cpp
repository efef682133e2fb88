/*
 * Places an event's start between local midnight today and 08:00 tomorrow; the later bound is
 * tested first, so it applies whatever the status.
 */
#include "features/sports/domain/sports_channel_window.h"

namespace {

constexpr int kTomorrowSearchEndHour = 8;

} // namespace

SportsChannelWindow sportsChannelWindowOf(const SportsEvent &event, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    const QDateTime midnight = today.startOfDay();
    const QDateTime later(today.addDays(1), QTime(kTomorrowSearchEndHour, 0));
    // On the 5th, a start at 07:59 on the 6th is searched and one at 08:00 is later.
    if (event.startsAt >= later)
        return SportsChannelWindow::later;
    if (event.startsAt < midnight && !isInPlay(event.status))
        return SportsChannelWindow::past;
    return SportsChannelWindow::searched;
}

QDateTime sportsChannelWindowNextChange(const QDateTime &now)
{
    return now.toLocalTime().date().addDays(1).startOfDay();
}
