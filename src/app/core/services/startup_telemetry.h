#pragma once

// Measures three start-up milestones on one stopwatch (start of main, first frame, home ready) and
// reports them once, when the home is ready.
#include <QDateTime>
#include <QString>

#include <optional>

class Clock;

struct StartupReadyReport {
    qint64 startupReadyMs = 0;
    std::optional<qint64> firstFrameMs;
    QString path;
    bool profileAvailable = false;
    bool sourceAvailable = false;
};

class StartupTelemetry {
public:
    explicit StartupTelemetry(Clock &clock);

    static StartupTelemetry &instance();

    // Only the first call counts.
    void markMainStart();
    void markFirstFrame();
    // Emits the report on the first call after `markMainStart`, and returns it; otherwise nothing.
    std::optional<StartupReadyReport> markReady(const QString &path, bool profileAvailable, bool sourceAvailable);

private:
    qint64 elapsedMs() const;

    Clock &m_clock;
    std::optional<QDateTime> m_startedAt;
    std::optional<qint64> m_firstFrameMs;
    bool m_ready = false;
};
