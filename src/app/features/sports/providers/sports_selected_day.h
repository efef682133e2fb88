#pragma once

// The local day the sport hub shows: kept within three days back and seven days ahead of today, and
// moved to the new today when the hub stays open over midnight.
#include <QDateTime>
#include <QObject>

#include <functional>

class SportsSelectedDay : public QObject {
    Q_OBJECT

public:
    static constexpr int kDaysBack = 3;
    static constexpr int kDaysAhead = 7;
    using Now = std::function<QDateTime()>;

    explicit SportsSelectedDay(Now now, QObject *parent = nullptr);

    // Local midnight of the selected day.
    const QDateTime &day() const { return m_day; }
    void select(const QDateTime &date);
    // Selects the new today when the local date changed since it was last looked at.
    void refresh();

signals:
    void dayChanged(const QDateTime &day);

private:
    void setDay(const QDateTime &day);

    Now m_now;
    QDate m_today;
    QDateTime m_day;
};
