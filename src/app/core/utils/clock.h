#pragma once

// The time source of every service. Timers of seconds, minutes and days wait on it, so tests drive them
// with a fake clock instead of sleeping.
#include <QDateTime>

#include <QCoro/QCoroTask>

#include <chrono>

class Clock {
public:
    virtual ~Clock() = default;

    virtual QDateTime now() const = 0;
    qint64 nowMs() const { return now().toMSecsSinceEpoch(); }
    // Completes once `duration` has passed on this clock.
    virtual QCoro::Task<> sleep(std::chrono::milliseconds duration) = 0;

    static Clock &system();
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    QCoro::Task<> sleep(std::chrono::milliseconds duration) override;
};
