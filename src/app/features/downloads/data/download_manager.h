#pragma once

// The one owner of downloads: turns a request into a row and an engine task, mirrors every engine
// update into the row, pauses, resumes, cancels, removes rows with their files, recovers downloads
// that finished or were killed while the process was away, asks for sweeps of partial files, and
// removes what a profile downloaded when the profile goes (deleted, or every profile at a sign-out).
#include "core/utils/clock.h"
#include "features/downloads/data/download_partial_file_collector.h"
#include "features/downloads/data/download_storage_preflight.h"
#include "features/downloads/data/downloads_repository.h"
#include "features/downloads/data/engine/download_task_engine.h"
#include "features/downloads/data/serial_turns.h"

#include <QMap>
#include <QObject>
#include <QQueue>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>

struct DownloadRequest {
    QString canonicalId;
    QString transferUrl;
    std::optional<qint64> episodeNumber;
    QString fileName;
    QMap<QString, QString> headers;
    QString itemType;
    std::optional<QString> posterPath;
    qint64 profileId = 0;
    QString relativeDirectory;
    QString remoteUrl;
    // The download this request replaces: the one found under the item's ids, or the failed row of a retry.
    std::optional<DownloadItem> replacing;
    std::optional<qint64> seasonNumber;
    std::optional<QString> seriesCanonicalId;
    std::optional<QString> seriesTitle;
    QString title;
    std::optional<QString> variantLabel;
    // The category of the film or series, which the locks judge the download by.
    std::optional<QString> category;
};

class DownloadManager : public QObject {
    Q_OBJECT

public:
    static constexpr int kMaxConcurrent = 2;
    static constexpr std::chrono::seconds kStartupSweepDelay{30};
    static constexpr std::chrono::seconds kRecentFilesSweepDelay{600};
    static constexpr auto kTaskIdPrefix = "orvik_dl_";

    struct Collaborators {
        DownloadsRepository &repository;
        DownloadTaskEngine &engine;
        DownloadStorageProbe &storageProbe;
        Clock &clock;
        // The process-wide offline flag.
        std::function<bool()> offline;
    };

    explicit DownloadManager(Collaborators collaborators, QObject *parent = nullptr);
    ~DownloadManager() override;

    QCoro::Task<> init();
    QCoro::Task<> dispose();

    // Throws OfflineDownloadRejected, DownloadConcurrencyUnavailable and the storage refusals; none
    // when the engine did not take the task.
    QCoro::Task<std::optional<DownloadItem>> enqueue(DownloadRequest request);
    QCoro::Task<> ensureReadyToSubmit();
    QCoro::Task<> ensureDownloadRuntime();

    QCoro::Task<bool> pause(DownloadItem item);
    QCoro::Task<bool> resume(DownloadItem item);
    QCoro::Task<> cancel(DownloadItem item);
    QCoro::Task<> deleteCompleted(DownloadItem item);
    // Cancels each download in turn (a running transfer stops first; its file, partial file and row
    // go). One that fails is logged and the next goes on; the number that failed.
    QCoro::Task<int> clearDownloads(QList<DownloadItem> items);
    // Everything a profile downloaded, as clearDownloads does: the settings' "Clear all", and a profile
    // that goes. The number that failed.
    QCoro::Task<int> clearProfileDownloads(qint64 profileId);
    // Where the item's file lives (it may be missing); none for an unknown base directory.
    std::optional<QString> resolveFullPath(const DownloadItem &item) const;
    // The full path when the item's file is there.
    std::optional<QString> existingFilePath(const DownloadItem &item) const;
    // Where the transfer of an unfinished item is kept; none without a task or a separate partial file.
    std::optional<QString> partialFilePath(const DownloadItem &item) const;

    static QString taskIdFor(qint64 rowId);
    // The stored name: the sanitised name with the row id before its extension, so that no two
    // downloads ever share (or delete) one file.
    static QString fileNameFor(const QString &fileName, qint64 rowId);

signals:
    // After each engine update has reached the row; tests and views wait on it.
    void updateMirrored(const QString &taskId);
    void sweepFinished(const QString &reason, const PartialFileSweepResult &result);
    // A new version failed and the copy it was to replace is kept; the user is told.
    void replacementFailed(const QString &title);

private:
    QCoro::Task<std::optional<DownloadItem>> submit(DownloadRequest request);
    QCoro::Task<> reconcileOrphans();
    // Engine tasks whose row is gone stop, with their partial files; the folders of profiles that are
    // gone go with what they hold.
    QCoro::Task<> dropLeftovers(std::optional<QSet<qint64>> profileIds);
    // The tasks that an older version's store kept without any login take back their source's mark.
    void restoreTaskLogins();
    // A task whose address names a login no longer stored takes the mark its row's address holds.
    QCoro::Task<> renewTaskMark(QString taskId);
    // Whether a task stopped for a login no longer stored took its source's edited login and went on.
    QCoro::Task<bool> resumedWithRenewedLogin(EngineUpdate update);
    void removeFoldersOfGoneProfiles(const QSet<qint64> &profileIds);
    // The copies a completed row replaced go; a row that failed gives them back their place.
    QCoro::Task<> settleReplacement(DownloadItem row, DownloadStatus status);
    void onEngineUpdate(const EngineUpdate &update);
    QCoro::Task<> drainUpdates();
    QCoro::Task<> handleUpdate(EngineUpdate update);
    QCoro::Task<> mirrorUpdate(const EngineUpdate &update);
    QCoro::Task<> removeDownload(DownloadItem item, bool keepRow = false);
    void stopTask(const DownloadItem &item);
    void requestPartialFileSweep(const QString &reason);
    QCoro::Task<> sweepInTurn(QString reason);
    void runDeferredRescheduleIfReady();

    DownloadsRepository &m_repository;
    DownloadTaskEngine &m_engine;
    Clock &m_clock;
    std::function<bool()> m_offline;
    DownloadPartialFileCollector m_collector;
    DownloadStoragePreflight m_storagePreflight;
    SerialTurns m_submissions;
    SerialTurns m_sweeps;
    QSet<QString> m_finishedTaskIds;
    QQueue<EngineUpdate> m_pendingUpdates;
    bool m_drainingUpdates = false;
    bool m_initialised = false;
    bool m_initStarted = false;
    bool m_runtimeApplied = false;
    bool m_deferredReschedulePending = false;
    QMetaObject::Connection m_updatesSubscription;
    std::unique_ptr<ClockTimer> m_startupSweepTimer;
    std::unique_ptr<ClockTimer> m_recentFilesSweepTimer;
    std::unique_ptr<WatchedQuery<QSet<qint64>>> m_profiles;
};
