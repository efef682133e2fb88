#pragma once

// The span of time the guide store keeps: programmes that end within the last 7 days or start within the
// next 2 days.
#include <QDateTime>

class EpgRetentionWindow {
public:
    static constexpr qint64 kPastSeconds = 604800;
    static constexpr qint64 kFutureSeconds = 172800;

    static EpgRetentionWindow at(const QDateTime &reference);

    const QDateTime &oldestAllowedEnd() const { return m_oldestAllowedEnd; }
    const QDateTime &newestAllowedStart() const { return m_newestAllowedStart; }
    // Strict at millisecond precision: the programme ends after the oldest end, starts before the newest
    // start, and ends after it starts.
    bool contains(const QDateTime &start, const QDateTime &end) const;
    // The newest start raised to the next whole second, for SQL bounds in whole seconds.
    QDateTime sqlNewestAllowedStart() const;

    static QDateTime ceilToSecond(const QDateTime &time);

private:
    EpgRetentionWindow(QDateTime oldestAllowedEnd, QDateTime newestAllowedStart);

    QDateTime m_oldestAllowedEnd;
    QDateTime m_newestAllowedStart;
};
