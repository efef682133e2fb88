#pragma once

// The time maths of the two guides: the grid guide's six-hour window (its anchor, shift and label, and
// its row of dates), and the remote-control guide's day, which is one calendar day of local time — 23 or
// 25 hours when the clocks change — so that every hour of the day shows once and only once.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

// Hour and minute as two digits each ("09:05").
QString formatGuideTime(const QDateTime &time);
// The local start and end joined by a spaced en dash ("20:50 – 22:35").
QString formatGuideTimeRange(const QDateTime &start, const QDateTime &end);

struct GridGuideWindow {
    static constexpr int kHours = 6;
    static constexpr int kShiftHours = 2;
    static constexpr int kEveningHour = 18;
    static constexpr int kPastDays = 7;
    static constexpr int kFutureDays = 1;

    // Now for today, else 18:00 of that day.
    static QDateTime anchorForDate(const QDate &day, const QDateTime &now);
    // The window start before the quarter-hour cut: "14:37 - 20:37".
    static QString label(const QDateTime &windowStart);
    static QDateTime shifted(const QDateTime &windowStart, int hours) { return windowStart.addSecs(qint64(hours) * 3600); }
    // The seven past days, today and tomorrow, as calendar days.
    static QList<QDate> availableDates(const QDate &today);
};

enum class GuideDayLabel { today, yesterday, tomorrow, other };
GuideDayLabel guideDayLabel(const QDate &day, const QDate &today);

// One calendar day in a time zone: local midnight to the next local midnight.
class GuideCalendarDay {
public:
    GuideCalendarDay(const QDate &day, const QTimeZone &zone = QTimeZone::systemTimeZone());
    static GuideCalendarDay containing(const QDateTime &time, const QTimeZone &zone = QTimeZone::systemTimeZone());

    QDate date() const { return m_date; }
    QDateTime start() const { return m_start; }
    QDateTime end() const { return m_end; }
    qint64 minutes() const { return m_start.secsTo(m_end) / 60; }
    GuideCalendarDay shifted(int days) const { return GuideCalendarDay(m_date.addDays(days), m_zone); }

private:
    static QDateTime localMidnight(const QDate &day, const QTimeZone &zone);

    QDate m_date;
    QTimeZone m_zone;
    QDateTime m_start;
    QDateTime m_end;
};
