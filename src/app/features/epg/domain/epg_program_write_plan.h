#pragma once

// What a publication changes in the published programme table: the merged programmes of a chunk of
// channels compared with the rows already there, by identity (channel, start). Unchanged rows are not
// written and keep their row ids.
#include "domain/guide/epg_program.h"

#include <optional>
#include <vector>

// A programme chosen by the merge for one local channel.
struct EpgMergedProgram : EpgProgramInput {
    qint64 channelId = 0;

    bool operator==(const EpgMergedProgram &) const = default;
};

// A row of the published table, read back for comparison.
struct EpgPublishedProgram : EpgMergedProgram {
    qint64 id = 0;
};

struct EpgProgramUpdate {
    qint64 id = 0;
    EpgMergedProgram program;
};

struct EpgWritePlanMetrics {
    qint64 unchanged = 0;
    qint64 inserted = 0;
    qint64 updated = 0;
    qint64 deleted = 0;
    qint64 duplicatesDropped = 0;
    qint64 oldRowsRead = 0;
    qint64 peakOldRowsHeld = 0;
    qint64 chunks = 0;

    QString toString() const;
};

class EpgProgramWritePlan {
public:
    static EpgProgramWritePlan compute(const std::vector<EpgMergedProgram> &merged,
                                       const std::vector<EpgPublishedProgram> &published);

    const std::vector<EpgPublishedProgram> &unchanged() const { return m_unchanged; }
    const std::vector<EpgMergedProgram> &insert() const { return m_insert; }
    const std::vector<EpgProgramUpdate> &update() const { return m_update; }
    const std::vector<qint64> &remove() const { return m_delete; }
    qint64 duplicatesDropped() const { return m_duplicatesDropped; }
    bool changesAnything() const { return !m_insert.empty() || !m_update.empty() || !m_delete.empty(); }
    QString toString() const;

    static bool samePayload(const EpgPublishedProgram &published, const EpgMergedProgram &merged);

private:
    std::vector<EpgPublishedProgram> m_unchanged;
    std::vector<EpgMergedProgram> m_insert;
    std::vector<EpgProgramUpdate> m_update;
    std::vector<qint64> m_delete;
    qint64 m_duplicatesDropped = 0;
};
