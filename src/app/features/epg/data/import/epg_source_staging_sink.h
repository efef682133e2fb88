#pragma once

// Receives the batches of one streamed import: turns each programme into one row per matching local
// channel, keeps those that overlap the retention window, and stages them in a temporary table. `publish`
// then replaces the source's rows in `epg_source_programs` by the staged ones in one transaction, so the
// table holds either the old or the new programmes of the source, never a mixture.
#include "core/database/app_database.h"
#include "domain/guide/epg_program.h"
#include "features/epg/domain/epg_channel_name_match.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

struct EpgStagingMetrics {
    qint64 batches = 0;
    qint64 staged = 0;
    qint64 skippedUnknownChannel = 0;
    qint64 skippedOutOfRetention = 0;
    qint64 skippedInvalidTimes = 0;
    qint64 insertStatements = 0;
    qint64 peakCompanionsAlive = 0;
    qint64 published = 0;
    qint64 deletedPrevious = 0;

    QString toString() const;
};

class EpgSourceStagingSink {
public:
    static constexpr qsizetype kRowsPerStatement = 500;
    static const QString kCreateStagingTableSql;

    EpgSourceStagingSink(std::shared_ptr<ChannelIdsByGuideId> byEpgId, AppDatabase &db, qint64 sourceId,
                         std::shared_ptr<EpgChannelNameMatch> byName, QDateTime windowStart, QDateTime windowEnd,
                         qint64 profileId);

    QCoro::Task<> open();
    // Declares guide channels to the name matcher; stores nothing.
    QCoro::Task<> addChannels(GuideChannelList channels);
    QCoro::Task<> addBatch(std::vector<EpgProgram> programs);
    // `stillWanted` is asked right before the swap is handed to the database; when it answers false the
    // source's rows are left alone and EpgStreamCancelledException is thrown.
    QCoro::Task<QList<qint64>> publish(const std::function<bool()> &stillWanted);
    // Clears the staged slice; never fails. `keepSlice` leaves it to a newer import of the same source.
    QCoro::Task<> dispose(bool keepSlice = false);

    const EpgStagingMetrics &metrics() const { return m_metrics; }
    bool isOpen() const { return m_open; }

private:
    struct StagedRow {
        qint64 channelId;
        const EpgProgram *program;
    };

    std::shared_ptr<ChannelIdsByGuideId> m_byEpgId;
    AppDatabase &m_db;
    qint64 m_sourceId;
    std::shared_ptr<EpgChannelNameMatch> m_byName;
    qint64 m_windowStartMs;
    qint64 m_windowEndMs;
    qint64 m_profileId;
    bool m_open = false;
    EpgStagingMetrics m_metrics;
};
