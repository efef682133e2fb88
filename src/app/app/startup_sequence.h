#pragma once

// The start-up of the application: prepares the process-wide services in a fixed order, fills the
// container, attaches the root view and hands over to background initialisation. A failure before the
// hand-over replaces the root view by the start-up failure view.
#include "app/startup_failure_report.h"
#include "core/services/perf_trace.h"

#include <QCoro/QCoroTask>
#include <QElapsedTimer>
#include <QString>

#include <functional>
#include <optional>

// The steps that belong to other subsystems, so that the sequence can be run with stand-ins in tests.
struct StartupSteps {
    // The engine bindings: image cache, icon font, QML error capture and the slow-frame reporter.
    std::function<void()> initializeUiBindings;
    std::function<QString()> apiKey;
    // Throws when the media engine cannot start; start-up goes on with a warning.
    std::function<void()> initializeMediaEngine;
    std::function<QCoro::Task<>()> setupDependencies;
    // Whether this start shows the first-launch tutorial; asked once, after the container is filled.
    std::function<QCoro::Task<bool>()> claimFirstLaunch;
    std::function<void()> migrateSettings;
    // Given the answer of `claimFirstLaunch`. Throws when the root view cannot be shown.
    std::function<void(bool showTutorial)> attachRootView;
    std::function<void(const StartupFailureReport &report)> attachFailureView;
    std::function<void(std::function<void()> callback)> onFirstFrame;
    // Launched last and never awaited: the guide preload and the reminder scheduler.
    std::function<void()> startBackgroundInitialization;
};

class StartupSequence {
public:
    explicit StartupSequence(StartupSteps steps);

    // Never throws: a failure ends on the start-up failure view.
    QCoro::Task<> run();

private:
    QCoro::Task<> body();
    void validateApiKey();
    void markFirstFrame();

    StartupSteps m_steps;
    std::optional<PerfSpan> m_span;
    QElapsedTimer m_mainToAttach;
    QElapsedTimer m_mainToFirstFrame;
    QElapsedTimer m_attachToFirstFrame;
    qint64 m_mainToAttachMs = 0;
    bool m_didRunApp = false;
    bool m_firstFrameSeen = false;
};
