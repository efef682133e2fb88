#pragma once

// The file-download engine as the download manager sees it: tasks kept in the engine's own store,
// transferred into a partial file under a cap of concurrent transfers, and put at their final path only
// once every byte arrived. A folder that cannot be written, or a disk that fills, pauses a task that
// holds bytes (so they are kept for a resume) and fails one that holds none. Updates come through one
// signal, on the event loop.
#include "features/downloads/data/engine/download_engine_types.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <optional>

class DownloadTaskEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Reloads the task store; when asked, starts again the tasks that were killed before they ended.
    virtual void start(bool rescheduleKilledTasks) = 0;
    // False when the task cannot be taken (an address that is not http or https, an id already held).
    virtual bool enqueue(const EngineTask &task) = 0;
    virtual bool pause(const QString &taskId) = 0;
    // Continues from the partial file.
    virtual bool resume(const QString &taskId) = 0;
    // Stops the task, removes its partial file and reports it canceled; a stored task that was killed
    // with the last process is dropped with its partial file, and one that ended loses what its partial
    // file kept. False when the engine has no such task.
    virtual bool cancelTaskWithId(const QString &taskId) = 0;
    // The address of a task read back from the store, which keeps addresses without their login: the
    // caller gives it back whole before the task runs again.
    virtual void restoreAddress(const QString &taskId, const QUrl &url) = 0;
    // The address of every task the engine knows (held or killed), as it stands now.
    virtual QHash<QString, QUrl> taskAddresses() const = 0;
    // The task when the engine still holds it (queued, running, waiting to retry or paused).
    virtual std::optional<EngineTask> taskForId(const QString &taskId) const = 0;
    // The tasks held plus the stored ones that did not reach a final state.
    virtual QSet<QString> unfinishedTaskIds() const = 0;
    virtual QStringList partialFileDirectories() const = 0;
    // Where the task's transfer is written until it completes; empty where the engine keeps none apart.
    virtual QString partialFilePath(const QString &taskId) const = 0;
    // The whole name of a partial file: the engine's prefix, an optional "-" and digits.
    virtual bool isPartialFileName(const QString &name) const = 0;
    // Throws StateError when the cap cannot be applied.
    virtual void configureMaxConcurrent(int maxConcurrent) = 0;
    virtual void rescheduleKilledTasks() = 0;
    // The folder of a base directory name ("applicationSupport", ...); none for an unknown name.
    virtual std::optional<QString> baseDirectoryPath(const QString &baseDirectoryName) const = 0;

signals:
    void updated(const EngineUpdate &update);
};
