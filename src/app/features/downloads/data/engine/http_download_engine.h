#pragma once

// The engine over HTTP: at most `maxConcurrent` transfers, retries of interrupted ones from where
// they stopped, a task store beside the downloads (addresses without their login), and partial files in
// a folder of their own.
#include "features/downloads/data/engine/download_task_engine.h"
#include "features/downloads/data/engine/engine_task_store.h"
#include "features/downloads/data/engine/http_transfer.h"

#include <QElapsedTimer>
#include <QHash>
#include <QNetworkAccessManager>

#include <chrono>
#include <memory>

class HttpDownloadEngine final : public DownloadTaskEngine {
    Q_OBJECT

public:
    struct Options {
        // The application-support folder: downloads, partial files and the task store live below it.
        QString applicationSupportDirectory;
        std::chrono::milliseconds retryDelay{2000};
        std::chrono::milliseconds progressInterval{250};
    };

    static constexpr auto kPartialFilePrefix = "orvikpart";

    explicit HttpDownloadEngine(Options options, QObject *parent = nullptr);
    ~HttpDownloadEngine() override;

    void start(bool rescheduleKilledTasks) override;
    bool enqueue(const EngineTask &task) override;
    bool pause(const QString &taskId) override;
    bool resume(const QString &taskId) override;
    bool cancelTaskWithId(const QString &taskId) override;
    void restoreAddress(const QString &taskId, const QUrl &url) override;
    QHash<QString, QUrl> taskAddresses() const override;
    std::optional<EngineTask> taskForId(const QString &taskId) const override;
    QSet<QString> unfinishedTaskIds() const override;
    QStringList partialFileDirectories() const override;
    QString partialFilePath(const QString &taskId) const override;
    bool isPartialFileName(const QString &name) const override;
    void configureMaxConcurrent(int maxConcurrent) override;
    void rescheduleKilledTasks() override;
    std::optional<QString> baseDirectoryPath(const QString &baseDirectoryName) const override;

    QString finalFilePath(const EngineTask &task) const;

private:
    struct HeldTask {
        EngineTask task;
        EngineTaskStatus status = EngineTaskStatus::enqueued;
        int failedAttempts = 0;
        std::unique_ptr<HttpTransfer> transfer;
        QElapsedTimer sinceProgress;
    };

    void schedule();
    void run(HeldTask &held);
    void onProgressed(const QString &taskId);
    void onTransferFinished(const QString &taskId, HttpTransfer::Outcome outcome, std::optional<EngineFailure> failure);
    void complete(HeldTask &held);
    // A folder the task needs cannot be written (or made, on a full disk).
    void stopAtFolder(HeldTask &held, const QString &folder);
    // Paused when its partial file holds bytes, kept for a resume; else failed.
    void stopKeepingBytes(HeldTask &held, const EngineFailure &failure);
    void setStatus(HeldTask &held, EngineTaskStatus status, std::optional<EngineFailure> failure = std::nullopt);
    void end(const QString &taskId, EngineTaskStatus status, std::optional<EngineFailure> failure);
    void stopTransfer(HeldTask &held);
    void emitProgress(const HeldTask &held, double progress, qint64 expected);
    void persist();
    int runningCount() const;

    Options m_options;
    QNetworkAccessManager m_network;
    EngineTaskStore m_store;
    // Tasks of the store that were not held when the engine started: killed with the last process.
    QList<EngineTaskRecord> m_killed;
    QHash<QString, std::shared_ptr<HeldTask>> m_tasks;
    // Submission order, so queued tasks start first come, first served.
    QStringList m_order;
    int m_maxConcurrent = 2;
    bool m_started = false;
};
