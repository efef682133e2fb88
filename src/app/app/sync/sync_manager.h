#pragma once

// The one orchestrator that brings the signed-in account's cloud data onto this installation: the
// sign-in sync (after sign-in and at every start with a stored login), the full sync (every 30 minutes
// while the application is in front) and the profile-switch sync. Each runs the steps of the stores in
// a fixed order; one run at a time: a sign-in request joins the running run, the others wait for it.
// The start-up caller is released right after the sources step.
#include "app/sync/server_playlist_sync.h"
#include "core/concurrency/background_task.h"
#include "core/services/perf_trace.h"
#include "core/sync/account_sync.h"
#include "core/sync/cloud_sync_steps.h"
#include "core/sync/one_shot.h"
#include "core/sync/playlist_import_error.h"
#include "core/sync/sync_state.h"
#include "core/utils/app_lifecycle_state.h"
#include "core/utils/clock.h"
#include "features/profile/presentation/profile_switch_sync.h"
#include "l10n/app_localizations.h"

#include <QObject>
#include <QPointer>

#include <memory>

class AppDatabase;
class CategoryOrdersRepository;
class HiddenCategoriesRepository;
class HttpClient;
class PlaylistOrdersRepository;
class PlaylistRepository;
class PreferencesStore;
class ProfileAccount;
class ProfileRepository;

class SyncManager : public AccountSync, public ProfileSwitchSync {
    Q_OBJECT

public:
    static constexpr std::chrono::seconds kPeriodicInterval{1800};
    static constexpr std::chrono::seconds kWaitLimit{180};
    static constexpr qint64 kSlowSourcesStepMs = 15000;

    struct Dependencies {
        ProfileAccount &account;
        AppDatabase &db;
        // The shared backend client.
        HttpClient &backend;
        PreferencesStore &preferences;
        ProfileRepository &profiles;
        PlaylistRepository &playlists;
        HiddenCategoriesRepository &hiddenCategories;
        CategoryOrdersRepository &categoryOrders;
        PlaylistOrdersRepository &playlistOrders;
        // The steps of stores that other features own.
        CloudSyncSteps steps;
        PlaylistGuideServices *guide = nullptr;
        PlaylistGuideUrlSync *guideUrls = nullptr;
        // The process-wide offline flag; online while none.
        std::function<bool()> isOffline;
        Clock &clock = Clock::system();
    };

    explicit SyncManager(Dependencies dependencies, QObject *parent = nullptr);
    ~SyncManager() override;

    // Follows the application's state (active, inactive, hidden, suspended) once.
    void attachLifecycleObserver();

    // The whole sign-in run; whether anything changed.
    QCoro::Task<bool> syncOnLogin();
    // Completes once the sources step of the sign-in run has run (false at once when skipped).
    QCoro::Task<bool> syncOnLoginForStartup();
    QCoro::Task<> syncAll();
    QCoro::Task<> syncOnProfileSwitch(qint64 profileId) override;
    // Imports one server source into the profile; true when a source of the profile now carries that
    // backend id without load error.
    QCoro::Task<bool> importServerPlaylist(qint64 profileId, QString remotePlaylistId);
    QCoro::Task<std::optional<QSet<QString>>> fetchServerPlaylistIds(qint64 profileId) override;

    void startPeriodicSync();
    void stopPeriodicSync() override;
    bool isPeriodicSyncRunning() const { return m_timer != nullptr; }
    void didChangeAppLifecycleState(AppLifecycleState state);
    void dispose();

    const SyncState &state() const { return m_state; }
    const std::optional<PlaylistImportError> &lastImportError() const override { return m_lastImportError; }
    void clearLastImportError() override;
    // The sign-in run in progress, for the start-up caller that was released early.
    const std::optional<SharedTask<bool>> &runningLoginSync() const { return m_runningLoginSync; }
    bool isRunning() const { return m_runningSync.has_value(); }
    // Completes once the periodic runs started in the background have ended.
    QCoro::Task<> drainBackgroundWork() { return m_background.drain(); }

private:
    enum class WaitStrategy { full, startup };

    QCoro::Task<bool> signInEntry(QString caller, WaitStrategy strategy);
    QCoro::Task<bool> runOrJoinLoginSync(QString caller, WaitStrategy strategy);
    QCoro::Task<> waitForRunningSync(QString caller);
    QCoro::Task<bool> waitForRunningStartupSync(QString caller);
    QCoro::Task<bool> performLoginSync(QString caller);
    QCoro::Task<> performFullSync();
    QCoro::Task<> performProfileSwitch(qint64 profileId);
    QCoro::Task<bool> performImport(qint64 profileId, QString remotePlaylistId);
    QCoro::Task<bool> syncProfilesFromServer();
    QCoro::Task<std::optional<QString>> resolveBackendProfileIdForCloudSync(qint64 profileId);
    QCoro::Task<std::optional<qint64>> storedActiveProfile();
    QCoro::Task<bool> runHiddenContentSteps(QString backendId);
    QCoro::Task<bool> runCloudDataSteps(QString backendId);
    QCoro::Task<bool> runTimed(QString operation, std::function<QCoro::Task<bool>()> step);
    void completeStartupPhase(bool hasChanges, const QString &event);
    void beginRun(bool withStartupPhase);
    // Clears the run's tokens first, then completes them: a waiter that starts a run of its own finds
    // none in progress.
    void endRun(bool hasChanges, bool loginRun);
    void setState(SyncState state);
    QString missingProfileMappingMessage(qint64 profileId) const;
    AppLocalizations texts() const;
    QString accessToken() const;
    bool isOffline() const;
    bool isSignedIn() const;
    void scheduleTick();
    static void logPerf(const QString &line);
    static void logStartupSyncDebug(const QString &event, const PerfMeta &meta = {});

    Dependencies m_services;
    ServerPlaylistSync m_playlistSync;
    SyncState m_state;
    std::optional<PlaylistImportError> m_lastImportError;
    std::optional<OneShot<bool>> m_runningSync;
    std::optional<OneShot<bool>> m_startupPhase;
    std::optional<SharedTask<bool>> m_runningLoginSync;
    std::unique_ptr<ClockTimer> m_timer;
    BackgroundWork m_background;
    bool m_disposed = false;
    bool m_observerAttached = false;
    QMetaObject::Connection m_lifecycleConnection;
};
