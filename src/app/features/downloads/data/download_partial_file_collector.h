#pragma once

// Deletes the engine's leftover partial files, but only while no download can still need them: no
// active row, every unfinished engine task known as finished, and the file at least ten minutes old.
#include "core/utils/clock.h"
#include "features/downloads/data/engine/download_task_engine.h"
#include "features/downloads/data/serial_turns.h"

#include <QMetaType>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

struct PartialFileSweepResult {
    int candidatesFound = 0;
    int filesDeleted = 0;
    int filesKeptRecent = 0;
    int deletionsFailed = 0;
    qint64 bytesBefore = 0;
    qint64 bytesAfter = 0;

    bool operator==(const PartialFileSweepResult &) const = default;
};

Q_DECLARE_METATYPE(PartialFileSweepResult)

class DownloadPartialFileCollector {
public:
    static constexpr std::chrono::seconds kMinimumAge{600};

    using ActiveQuery = std::function<QCoro::Task<bool>()>;
    // Deletes one file; on failure gives false and the reason in `error`.
    using Delete = std::function<bool(const QString &path, QString &error)>;

    DownloadPartialFileCollector(DownloadTaskEngine &engine, ActiveQuery hasActiveDownloads, Clock &clock,
                                 Delete deleteFile = deleteFromDisk);

    QCoro::Task<PartialFileSweepResult> sweep(QSet<QString> finishedTaskIds, QString reason);

    static bool deleteFromDisk(const QString &path, QString &error);

private:
    struct Candidate {
        QString path;
        QString name;
        qint64 size = 0;
        QDateTime modified;
    };

    QCoro::Task<PartialFileSweepResult> sweepInTurn(QSet<QString> finishedTaskIds, QString reason);
    // True when a download may still need the files; throws when the state cannot be read.
    QCoro::Task<bool> blocked(const QSet<QString> &finishedTaskIds);
    QList<Candidate> candidatesIn(const QString &directory) const;

    DownloadTaskEngine &m_engine;
    ActiveQuery m_hasActiveDownloads;
    Clock &m_clock;
    Delete m_delete;
    SerialTurns m_turns;
    // Gone with the collector: a sweep that resumes after that stops without touching it.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};
