#pragma once

// The engine's own record of its tasks in a JSON file, so that tasks killed with the process can be
// found and started again at the next start. Addresses and header values are written without a login.
// The file is replaced whole, by a rename, and left to the system to write out: a killed process keeps
// it, and the downloads' rows are the durable side that the next start brings in line with the disk.
#include "features/downloads/data/engine/download_engine_types.h"

#include <QList>
#include <QString>

#include <optional>

struct EngineTaskRecord {
    EngineTask task;
    EngineTaskStatus status = EngineTaskStatus::enqueued;
};

class EngineTaskStore {
public:
    explicit EngineTaskStore(QString filePath);

    QList<EngineTaskRecord> load() const;
    // Replaces the file as a whole; a failed write keeps the previous one. Records that a next start
    // reads as those saved last (a running task is killed there as a queued one is) are not written again.
    bool save(const QList<EngineTaskRecord> &records);

private:
    QString m_filePath;
    std::optional<QList<EngineTaskRecord>> m_saved;
};
