/*
 * Holds the grid's day, window start, group and channel limit, and turns them into a query on
 * demand. Changing day or group, or going to now, resets the limit, while `shift` moves only the
 * window and leaves the selected day as it is.
 */
#include "features/tv_guide/domain/grid_guide_state.h"

#include "features/tv_guide/domain/guide_channel_order.h"
#include "features/tv_guide/domain/guide_time_window.h"

GridGuideState::GridGuideState(const QDateTime &now, std::optional<QString> group)
    : m_selectedDate(now.date())
    , m_windowStart(GridGuideWindow::anchorForDate(now.date(), now))
    , m_group(normalizeGuideGroupValue(group))
{
}

QString GridGuideState::windowLabel() const
{
    return GridGuideWindow::label(m_windowStart);
}

EpgViewportQuery GridGuideState::query() const
{
    // The start is rounded only here, so starts of 20:31 and 20:44 ask for the same 20:30 window
    // while the state keeps the exact time.
    return {m_selectedDate.startOfDay(), m_group, EpgViewportQuery::canonicalWindowStart(m_windowStart),
            GridGuideWindow::kHours, 0, m_channelLimit};
}

bool GridGuideState::selectDate(const QDate &day, const QDateTime &now)
{
    if (day == m_selectedDate)
        return false;
    m_selectedDate = day;
    m_windowStart = GridGuideWindow::anchorForDate(day, now);
    m_channelLimit = GridGuidePaging::kFirstLimit;
    return true;
}

void GridGuideState::shift(int hours)
{
    m_windowStart = GridGuideWindow::shifted(m_windowStart, hours);
}

void GridGuideState::goToNow(const QDateTime &now)
{
    m_selectedDate = now.date();
    // Set even when today is already selected, a case in which `selectDate` would change nothing.
    m_windowStart = now;
    m_channelLimit = GridGuidePaging::kFirstLimit;
}

void GridGuideState::selectGroup(std::optional<QString> group)
{
    m_group = normalizeGuideGroupValue(group);
    m_channelLimit = GridGuidePaging::kFirstLimit;
}
