#pragma once

// What the download manager and the file-download engine exchange: tasks, their statuses, failures
// and the updates the engine reports for them.
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QUrl>

#include <optional>

enum class EngineTaskStatus { enqueued, running, complete, notFound, failed, canceled, waitingToRetry, paused };

namespace EngineTaskStatusText {
QString name(EngineTaskStatus status);
std::optional<EngineTaskStatus> fromName(const QString &name);
// Complete, notFound, failed and canceled: the task is over.
bool isFinal(EngineTaskStatus status);
} // namespace EngineTaskStatusText

struct EngineTask {
    static constexpr int kRetries = 3;

    QString taskId;
    QUrl url;
    QMap<QString, QString> headers;
    QString filename;
    // Relative to the base directory (the application-support folder).
    QString directory;
    QString displayName;
    int retries = kRetries;

    bool operator==(const EngineTask &) const = default;
};

struct EngineFailure {
    // `sourceGone`: the address names the login of a source that is no longer stored.
    enum class Kind { fileSystem, connection, http, sourceGone, general };

    EngineFailure() = default;
    EngineFailure(Kind kind, QString description, QString folder = {})
        : kind(kind)
        , description(std::move(description))
        , folder(std::move(folder))
    {
    }

    Kind kind = Kind::general;
    QString description;
    // The folder that could not be created or written, for a file-system failure that is about one.
    QString folder;
    // The status the server answered, for an HTTP failure.
    int httpStatus = 0;

    QString kindName() const;
    bool operator==(const EngineFailure &) const = default;
};

// True for a file-system failure whose text says the disk is full.
bool isInsufficientStorageFailure(const std::optional<EngineFailure> &failure);

struct EngineUpdate {
    enum class Kind { status, progress };

    Kind kind = Kind::status;
    EngineTask task;
    EngineTaskStatus status = EngineTaskStatus::enqueued;
    std::optional<EngineFailure> failure;
    // A fraction 0..1; negative values are codes, not progress.
    double progress = 0.0;
    // 0 or less while the size is unknown.
    qint64 expectedFileSize = 0;
};

Q_DECLARE_METATYPE(EngineUpdate)
