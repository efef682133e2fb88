#pragma once

// The one guide store: per profile, the programmes of each guide source as delivered
// (`epg_source_programs`) and the one published programme table (`programs`) that every guide query
// reads. It imports guide sources (streamed, or whole for ZIP links), keeps everything within the
// retention window, merges the enabled sources by priority into non-overlapping programmes per channel,
// and answers the guide queries with the channels' time offsets applied.
#include "core/concurrency/shared_task.h"
#include "core/database/app_database.h"
#include "core/models/program.h"
#include "domain/live/live_channel_keys.h"
#include "features/epg/data/download/epg_parser.h"
#include "features/epg/data/import/epg_stream_job.h"
#include "features/epg/domain/epg_channel_name_match.h"
#include "features/epg/domain/epg_guide_queries_types.h"
#include "features/epg/domain/epg_merge_key.h"
#include "features/epg/domain/epg_program_write_plan.h"
#include "features/epg/domain/epg_retention_window.h"
#include "features/epg/domain/non_overlapping_program_selector.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <memory>

class EpgOffsetsSource;
class ProxyResourceClient;
struct EpgChannelIndex;

class EpgRepository : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        AppDatabase &db;
        // The shared client: provider downloads pass through it untouched, the proxy download carries the
        // backend's headers.
        HttpClient &client;
        EpgOffsetsSource *offsets = nullptr;
        ProxyResourceClient *proxy = nullptr;
        Clock &clock = Clock::system();
        // The name key under which guide display names and live channel names meet.
        EpgChannelNameMatch::NameKey guideNameKey = liveChannelGuideNameKey;
    };

    static constexpr qsizetype kMergeGroupSize = 64;

    explicit EpgRepository(Dependencies dependencies, QObject *parent = nullptr);
    ~EpgRepository() override;

    // Streamed import of one guide source into its rows of `epg_source_programs`. None for links that need
    // the whole download (".zip", ".xz"): the caller then uses `parseProgramsByChannelResult`.
    QCoro::Task<std::optional<EpgStreamJobResult>> tryLoadSourceStreamed(qint64 sourceId, std::optional<QString> etag,
                                                                         std::optional<QString> lastModified,
                                                                         bool matchRowsByName, qint64 profileId,
                                                                         QString url, std::optional<QString> userAgent);
    QCoro::Task<EpgStreamJobResult> loadSourceStreamed(EpgStreamDownload download, qint64 sourceId,
                                                       std::optional<QString> etag, std::optional<QString> lastModified,
                                                       bool matchRowsByName, qint64 profileId);

    QCoro::Task<EpgParseResult> parseEpg(QString url, std::optional<QString> etag, std::optional<QString> lastModified,
                                         std::optional<QString> userAgent);
    QCoro::Task<EpgProgramsParseResult> parseProgramsByChannelResult(QString url, std::optional<QString> etag,
                                                                     std::optional<QString> lastModified,
                                                                     bool matchRowsByName, qint64 profileId,
                                                                     std::optional<QString> userAgent);

    // Publishes the merge of the profile's enabled sources for the channels (none: every channel with
    // source rows or published rows).
    QCoro::Task<> rebuildMergedPrograms(qint64 profileId, std::optional<QSet<qint64>> channelIds = std::nullopt);

    QCoro::Task<QHash<qint64, QList<EpgProgramSlice>>> getProgramSlicesForWindow(QSet<qint64> channelIds,
                                                                                 std::optional<qint64> profileId,
                                                                                 QDateTime windowStart,
                                                                                 QDateTime windowEnd);
    // One entry per requested channel, empty pairs included.
    QCoro::Task<QHash<qint64, NowNextPair>> getNowNextForChannels(QSet<qint64> channelIds,
                                                                         std::optional<qint64> profileId,
                                                                         std::optional<QDateTime> at = std::nullopt);
    QCoro::Task<QList<Program>> getProgramsForChannel(qint64 channelId, QDateTime start, QDateTime end,
                                                      std::optional<qint64> profileId);
    QCoro::Task<QHash<qint64, QList<Program>>> getProgramsForDateRange(QDateTime start, QDateTime end,
                                                                       std::optional<qint64> profileId);
    QCoro::Task<QHash<qint64, Program>> getAllCurrentPrograms(std::optional<qint64> profileId);
    QCoro::Task<std::optional<Program>> getProgramDetailsById(qint64 programId, std::optional<qint64> profileId);
    QCoro::Task<std::optional<QDateTime>> getLastProgramDate(qint64 profileId);

    // Replaces all rows of one source with already mapped programmes, but those of `keptChannelIds` that
    // `programs` leaves out; gives the channels whose rows changed (those that had rows first, then the
    // newly written ones).
    QCoro::Task<QList<qint64>> replaceSourcePrograms(qint64 sourceId, qint64 profileId, ProgramsByChannel programs,
                                                     QSet<qint64> keptChannelIds = {});
    QCoro::Task<QList<qint64>> clearSourcePrograms(qint64 sourceId, qint64 profileId);
    // Downloads one guide and writes it straight into the published table, without sources or merge.
    QCoro::Task<> loadEpg(QString url, qint64 profileId, std::optional<QString> userAgent);
    QCoro::Task<> replaceProgramsForChannels(qint64 profileId, ProgramsByChannel programs);

    int refreshRevision() const { return m_refreshRevision; }
    const EpgMergeMetrics &mergeMetrics() const { return m_mergeMetrics; }
    EpgMergeMetrics &mergeMetrics() { return m_mergeMetrics; }
    const EpgSelectionMetrics &selectionMetrics() const { return m_selectionMetrics; }
    const EpgMergeWindowMetrics &windowMetrics() const { return m_windowMetrics; }
    const EpgWritePlanMetrics &writePlanMetrics() const { return m_writePlanMetrics; }
    EpgStreamJobRegistry &streamJobs() { return m_streamJobs; }
    EpgParser &parser() { return *m_epgParser; }
    AppDatabase &database() { return m_db; }

Q_SIGNALS:
    // A change of the published programmes; carries the new revision (1, 2, 3 ...). Delivered from the
    // event loop, never inside the write that caused it.
    void refreshEvents(int revision);

private:
    struct MergeRun;
    struct GroupMerge;

    QCoro::Task<> runMerge(SharedTask<> previous, std::shared_ptr<MergeRun> run);
    QCoro::Task<> rebuildMergedProgramsBody(std::optional<QSet<qint64>> channelIds, qint64 profileId);
    QCoro::Task<QHash<qint64, std::vector<EpgMergedProgram>>> mergeChannelGroup(QList<qint64> group, qint64 profileId,
                                                                                EpgRetentionWindow window);
    QCoro::Task<QList<qint64>> channelIdsWithSourcePrograms(qint64 profileId);
    QCoro::Task<> purgeSourceProgramsOutsideRetentionWindow(qint64 profileId);
    QCoro::Task<> purgeProgramsOutsideRetentionWindow(qint64 profileId);
    QCoro::Task<QList<qint64>> sourceChannelIds(qint64 sourceId, qint64 profileId);
    QCoro::Task<ProgramsByChannel> buildProgramsByChannel(const EpgParseResult &result, qint64 profileId,
                                                          bool matchRowsByName);
    QCoro::Task<EpgChannelIndex> buildChannelIndex(bool matchRowsByName, qint64 profileId);
    EpgRetentionWindow windowNow() const { return EpgRetentionWindow::at(m_clock.now()); }
    void notifyDataRefresh();

    AppDatabase &m_db;
    EpgOffsetsSource *m_offsets;
    Clock &m_clock;
    EpgChannelNameMatch::NameKey m_guideNameKey;
    std::unique_ptr<EpgParser> m_epgParser;
    EpgStreamJobRegistry m_streamJobs;
    int m_refreshRevision = 0;
    // Merge runs waiting for the previous run of their profile; an equal request joins a waiting run.
    QHash<EpgMergeKey, std::shared_ptr<MergeRun>> m_waitingMerges;
    QHash<qint64, SharedTask<>> m_lastMergeOfProfile;
    EpgMergeMetrics m_mergeMetrics;
    EpgSelectionMetrics m_selectionMetrics;
    EpgMergeWindowMetrics m_windowMetrics;
    EpgWritePlanMetrics m_writePlanMetrics;
};
