/*
 * Holds one local day as its midnight and announces it only when it changes, with the current time
 * coming from a function given by the owner. The constructor relies on the declaration order
 * m_now, m_today, m_day, each being computed from the one before.
 */
#include "features/sports/providers/sports_selected_day.h"

#include <algorithm>

SportsSelectedDay::SportsSelectedDay(Now now, QObject *parent)
    : QObject(parent)
    , m_now(std::move(now))
    , m_today(m_now().toLocalTime().date())
    , m_day(m_today.startOfDay())
{
}

void SportsSelectedDay::select(const QDateTime &date)
{
    m_today = m_now().toLocalTime().date();
    const QDate wanted = date.toLocalTime().date();
    // With today 10 May, asking for 20 May selects 17 May, and asking for 1 May selects 7 May.
    setDay(std::clamp(wanted, m_today.addDays(-kDaysBack), m_today.addDays(kDaysAhead)).startOfDay());
}

void SportsSelectedDay::refresh()
{
    const QDate today = m_now().toLocalTime().date();
    // On the same date the user's selection stays as it is.
    if (today == m_today)
        return;
    m_today = today;
    setDay(today.startOfDay());
}

void SportsSelectedDay::setDay(const QDateTime &day)
{
    if (day == m_day)
        return;
    m_day = day;
    emit dayChanged(m_day);
}
