#pragma once

// A clock value that changes exactly when the wall-clock minute does: one timer to the next whole
// minute at a time, no polling. The desktop top navigation and the home header show it.
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <chrono>

class Clock;

class MinuteClock : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QDateTime now READ now NOTIFY nowChanged)
    // "24h" or "12h"; the text follows it.
    Q_PROPERTY(QString format MEMBER m_format NOTIFY nowChanged)
    Q_PROPERTY(QString text READ text NOTIFY nowChanged)

public:
    explicit MinuteClock(QObject *parent = nullptr);
    MinuteClock(Clock &clock, QObject *parent = nullptr);

    // The next whole minute after `now` (seconds and fractions zero; a minute of 60 carries over).
    static QDateTime nextMinute(const QDateTime &now);

    QDateTime now() const { return m_now; }
    QString text() const;
    bool hasPendingTimer() const { return m_timer.isActive(); }
    std::chrono::milliseconds pendingDelay() const { return std::chrono::milliseconds(m_timer.interval()); }
    // Runs the pending minute now (tests on a fake clock).
    void fire();

signals:
    void nowChanged();

private:
    void schedule();

    Clock &m_clock;
    QTimer m_timer;
    QDateTime m_now;
    QString m_format;
};
