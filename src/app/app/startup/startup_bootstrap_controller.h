#pragma once

// Prepares the active profile's local catalogue while the splash shows, and decides when the main
// layout may open. A run takes one of three roads: open at once from local content; block while the
// sign-in sync runs and the catalogue is materialised; or stop in the error state when the active
// source's server is down. Each step publishes a progress snapshot and the start-up gate. After the
// gate opens, the home warm-up, the background refresh and the background loader go on without
// blocking. Destroying the controller stops everything it started: every step checks that it still
// lives after each wait.
#include "app/startup/startup_bootstrap_services.h"
#include "core/concurrency/background_task.h"
#include "core/services/perf_trace.h"
#include "core/startup/startup_gate.h"
#include "core/startup/startup_progress.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QObject>

#include <memory>

class StartupBootstrapController : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kSyncBudget{180};
    static constexpr std::chrono::seconds kSyncLogInterval{15};
    static constexpr std::chrono::seconds kLocalRefreshDelay{30};
    static constexpr std::chrono::seconds kFallbackRefreshDelay{20};
    static constexpr std::chrono::seconds kLiveTvPostpone{30};
    static constexpr std::chrono::seconds kResumeRetrySpacing{4};
    static constexpr int kMaxAttempts = 3;

    // `applyGate` publishes each gate state to the state holder of the views (the runtime is set here).
    StartupBootstrapController(StartupBootstrapServices &services, qint64 profileId,
                               std::function<void(const StartupGateState &)> applyGate = {}, QObject *parent = nullptr);
    // Releases the runtime gate so that nobody waits for a run that will not end.
    ~StartupBootstrapController() override;

    const StartupProgressSnapshot &snapshot() const { return m_snapshot; }
    qint64 profileId() const { return m_profileId; }

    // A blocking run that ignores the local shortcut.
    QCoro::Task<> retry();
    // In the error state, at most once per 4 s: the application came back to the foreground.
    QCoro::Task<> retryOnResumeIfNeeded();
    // Completes once the run and the work it started in the background have ended.
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

signals:
    void snapshotChanged();

private:
    using Alive = std::shared_ptr<bool>;

    QCoro::Task<> bootstrap(int attempt, bool forceBlocking);
    QCoro::Task<> runSteps(Alive alive, int attempt, bool forceBlocking);
    QCoro::Task<> openFromLocalCatalogue(Alive alive, const StartupReadinessReport &report);
    QCoro::Task<bool> stopOnBlockingSourceFailure(Alive alive);
    QCoro::Task<> blockWhileSyncing(Alive alive, const StartupReadinessReport &report, bool serverCatalogue);
    QCoro::Task<> continueAfterSyncBudget(Alive alive, const StartupReadinessReport &report);
    // Prepares the home over the local catalogue, then opens it with `headline` and `changes`; false
    // when the controller went meanwhile.
    QCoro::Task<bool> openOverLocalCatalogue(Alive alive, const QString &headline, const StartupProgressSnapshot::Changes &changes,
                                             const QString &loaderSource);
    QCoro::Task<> handleFailure(Alive alive, std::exception_ptr error, int attempt);
    // After the last transient failure: opens over the local catalogue, or empty, and refreshes later.
    QCoro::Task<> fallBackWithoutBlocking(Alive alive, QString text, int attempt);
    // The error state with Retry, the gate closed.
    void showFailure(const std::exception_ptr &error);
    void openWithoutProfile();

    // The steps that prepare the home and keep it current once open.
    QCoro::Task<> primeHomeFilters();
    QCoro::Task<> purgeExpiredPlaybackStreamCache();
    QCoro::Task<> prepareHomeReady();
    QCoro::Task<> runHomeReadyWarmup(Alive alive, bool tmdbEnabled);
    QCoro::Task<> restoreLiveChannelNamesOnce(Alive alive);
    void launchBackgroundRefresh(std::chrono::milliseconds delay);
    QCoro::Task<> runBackgroundRefresh(Alive alive);
    QCoro::Task<> handleSyncDrivenRefresh(Alive alive, bool hasChanges);
    void attachSyncDrivenRefresh(const std::optional<SharedTask<bool>> &runningSync);
    void startBackgroundContentLoader(const QString &source);
    void onPopularScansComplete();

    void publish(StartupProgressSnapshot snapshot);
    void applyStartupGate(const StartupGateState &state);
    void gateBlocking(const QString &headline);
    void gateReleased();
    void reportStartupReady(const QString &path, bool sourceAvailable);
    void runInBackground(QCoro::Task<> task, const QString &failurePrefix);
    QList<StartupPlaylistStatus> statusesOf(const StartupReadinessReport &report, StartupPlaylistRunStatus status,
                                            const QString &label) const;
    qint64 elapsedMs() const;
    static bool gone(const Alive &alive) { return !*alive; }
    static void logDebug(const QString &event, const PerfMeta &meta = {});
    PerfMeta readinessMeta(const StartupReadinessReport &report) const;

    StartupBootstrapServices &m_services;
    const qint64 m_profileId;
    std::function<void(const StartupGateState &)> m_applyGate;
    Alive m_alive = std::make_shared<bool>(true);
    StartupProgressSnapshot m_snapshot = StartupProgressSnapshot::initial();
    AppLocalizations m_texts;
    std::optional<PerfSpan> m_span;
    QDateTime m_runStartedAt;
    std::optional<QDateTime> m_lastResumeRetry;
    std::unique_ptr<ClockTimer> m_retryTimer;
    std::unique_ptr<ClockTimer> m_refreshTimer;
    std::unique_ptr<ClockTimer> m_syncLogTimer;
    BackgroundWork m_background;
};
