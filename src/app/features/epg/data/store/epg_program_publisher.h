#pragma once

// The writes of the published programme table, run inside one database job: reading back the published
// rows of a chunk of channels, applying a write plan (deletes by 900 ids, updates and inserts by 500),
// and the chunked insert-or-ignore that the direct writes share.
#include "core/database/db_session.h"
#include "features/epg/domain/epg_program_write_plan.h"

#include <QList>

#include <optional>
#include <vector>

class EpgProgramPublisher {
public:
    static constexpr qsizetype kChannelsPerChunk = 64;
    static constexpr qsizetype kIdsPerDelete = 900;
    static constexpr qsizetype kRowsPerBatch = 500;

    // Merged programmes by channel id (each list sorted by start) for one profile. `scope` limits the
    // channels whose published rows are considered; none: every channel of the profile. Gives whether
    // any published row changed; `metrics` receives the counters of this publication.
    static bool publish(DbSession &session, const QHash<qint64, std::vector<EpgMergedProgram>> &merged,
                        qint64 profileId, const std::optional<QList<qint64>> &scope, EpgWritePlanMetrics &metrics);

    static std::vector<EpgPublishedProgram> readPublished(DbSession &session, const QList<qint64> &channelIds,
                                                          qint64 profileId);
    static void applyWritePlan(DbSession &session, const EpgProgramWritePlan &plan, qint64 profileId);
    // Insert-or-ignore, 500 rows per statement: a programme whose channel and start exist is skipped.
    static void insertInChunks(DbSession &session, qint64 profileId, const std::vector<EpgMergedProgram> &programs);
    // "?,?,...,?" for `count` values.
    static QString placeholders(qsizetype count);
    static QList<QList<qint64>> chunked(const QList<qint64> &ids, qsizetype size);
};
