/*
 * Does the date and time arithmetic of the guides: labels, the anchor of the grid window, the row
 * of dates and the bounds of a calendar day. Results depend on the arguments alone, with the
 * current time passed in by the caller, except that ranges are shown in the system's local time.
 */
#include "features/tv_guide/domain/guide_time_window.h"

QString formatGuideTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("HH:mm"));
}

QString formatGuideTimeRange(const QDateTime &start, const QDateTime &end)
{
    return formatGuideTime(start.toLocalTime()) + QStringLiteral(" – ") + formatGuideTime(end.toLocalTime());
}

QDateTime GridGuideWindow::anchorForDate(const QDate &day, const QDateTime &now)
{
    // Today is judged in the time zone of now, and the evening anchor is built in that same zone.
    if (day == now.date())
        return now;
    return QDateTime(day, QTime(kEveningHour, 0), now.timeZone());
}

QString GridGuideWindow::label(const QDateTime &windowStart)
{
    // The end wraps past midnight without a date: a start of 20:15 reads "20:15 - 02:15".
    return formatGuideTime(windowStart) + QStringLiteral(" - ") + formatGuideTime(shifted(windowStart, kHours));
}

QList<QDate> GridGuideWindow::availableDates(const QDate &today)
{
    QList<QDate> dates;
    for (int offset = -kPastDays; offset <= kFutureDays; ++offset)
        dates.append(today.addDays(offset));
    return dates;
}

GuideDayLabel guideDayLabel(const QDate &day, const QDate &today)
{
    const qint64 distance = today.daysTo(day);
    if (distance == 0)
        return GuideDayLabel::today;
    if (distance == -1)
        return GuideDayLabel::yesterday;
    if (distance == 1)
        return GuideDayLabel::tomorrow;
    return GuideDayLabel::other;
}

// The end is the next date's own midnight, not the start plus 24 hours, so minutes() gives 1380 or
// 1500 on days with a one-hour clock change.
GuideCalendarDay::GuideCalendarDay(const QDate &day, const QTimeZone &zone)
    : m_date(day)
    , m_zone(zone)
    , m_start(localMidnight(day, zone))
    , m_end(localMidnight(day.addDays(1), zone))
{
}

GuideCalendarDay GuideCalendarDay::containing(const QDateTime &time, const QTimeZone &zone)
{
    // Convert before taking the date, since one instant can fall on different dates in two zones.
    return GuideCalendarDay(time.toTimeZone(zone).date(), zone);
}

QDateTime GuideCalendarDay::localMidnight(const QDate &day, const QTimeZone &zone)
{
    // Where a clock change skips midnight itself, the day starts at its first existing minute.
    return day.startOfDay(zone);
}

