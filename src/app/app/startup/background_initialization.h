#pragma once

// The last step of start-up, which nobody waits for: once the start-up gate no longer blocks the user
// (or 600 s have passed), refresh the active profile's guide when the settings ask for it and it is
// stale, then start the reminder scheduler. Every failure is logged and swallowed. The waits run on
// timers this object holds, so destroying it stops them.
#include "app/startup/startup_epg_preload_service.h"
#include "core/concurrency/background_task.h"
#include "core/services/perf_trace.h"

#include <QObject>

#include <memory>

class EpgReminderSchedulerService;

class BackgroundInitialization : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kStartDelay{1};
    static constexpr std::chrono::milliseconds kGatePoll{250};
    static constexpr std::chrono::seconds kGateWaitLimit{600};

    struct Dependencies {
        PreferencesStore &preferences;
        StartupEpgPreloadService &preload;
        std::function<std::optional<qint64>()> activeProfileId;
        // How many sources the profile has.
        std::function<QCoro::Task<int>(qint64 profileId)> playlistCount;
        std::function<QCoro::Task<>()> startReminderScheduler;
        std::function<bool()> startupGateBlocks;
        Clock &clock = Clock::system();
    };

    explicit BackgroundInitialization(Dependencies dependencies, QObject *parent = nullptr);
    ~BackgroundInitialization() override;

    // Runs once; later calls do nothing.
    void start();
    // Completes once the work started after the waits has ended.
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

signals:
    void finished();

private:
    void waitForStartupGate();
    QCoro::Task<> run();
    QCoro::Task<> refreshGuide();
    // True when at least one guide was reloaded.
    QCoro::Task<bool> loadEpgData();

    PreferencesStore &m_preferences;
    StartupEpgPreloadService &m_preload;
    std::function<std::optional<qint64>()> m_activeProfileId;
    std::function<QCoro::Task<int>(qint64)> m_playlistCount;
    std::function<QCoro::Task<>()> m_startReminderScheduler;
    std::function<bool()> m_startupGateBlocks;
    Clock &m_clock;
    std::optional<PerfSpan> m_span;
    std::unique_ptr<ClockTimer> m_timer;
    QDateTime m_gateDeadline;
    bool m_started = false;
    BackgroundWork m_background;
};
