#pragma once

// The engine's own record of its tasks in a JSON file, so that tasks killed with the process can be
// found and started again at the next start. Addresses and header values are written without a login.
#include "features/downloads/data/engine/download_engine_types.h"

#include <QList>
#include <QString>

struct EngineTaskRecord {
    EngineTask task;
    EngineTaskStatus status = EngineTaskStatus::enqueued;
};

class EngineTaskStore {
public:
    explicit EngineTaskStore(QString filePath);

    QList<EngineTaskRecord> load() const;
    // Replaces the file as a whole; a failed write keeps the previous one.
    bool save(const QList<EngineTaskRecord> &records) const;

private:
    QString m_filePath;
};
