/*
 * Rebuilds the published programmes of a profile from its enabled sources. Requests for one
 * profile form a chain: each run awaits the one before it, and a request equal to a run still
 * waiting shares that run's task. A run first purges source and published rows outside the
 * retention window, then reads and merges channels in groups, yielding to the event loop between
 * groups, and finally publishes the whole result in one write job. Listeners are told only if that
 * job reports a change. Counters are gathered inside the jobs and reach the members after the
 * await.
 */
#include "features/epg/data/store/epg_repository.h"

#include "core/database/write_pacing.h"
#include "features/epg/data/store/epg_program_publisher.h"

#include <algorithm>

namespace {

const QString kChannelsWithSourceProgramsSql =
    QStringLiteral("SELECT DISTINCT channel_id FROM epg_source_programs WHERE profile_id = ? ORDER BY channel_id ASC");
// Rows reach the selector by channel, then by priority with the lowest number first, then by time;
// the row id settles ties so that the order is fixed. The join drops rows whose source is disabled
// or gone, and comparing end with start drops rows with no length.
const QString kGroupMergeSql = QStringLiteral(
    "SELECT esp.channel_id, esp.title, esp.description, esp.start, esp.\"end\", esp.category, esp.icon, es.priority "
    "FROM epg_source_programs esp INNER JOIN epg_sources es ON es.id = esp.epg_source_id "
    "WHERE esp.profile_id = ? AND es.enabled = 1 AND esp.\"end\" > ? AND esp.start < ? AND esp.\"end\" > esp.start "
    "AND esp.channel_id IN (%1) "
    "ORDER BY esp.channel_id ASC, es.priority ASC, esp.start ASC, esp.\"end\" ASC, esp.id ASC");

} // namespace

// A merge waiting for, or running after, the previous merge of its profile.
struct EpgRepository::MergeRun {
    EpgMergeKey key;
    std::optional<QSet<qint64>> channelIds;
    // False while the previous merge is awaited; other requests may join only until it turns true.
    bool started = false;
    SharedTask<> task;
};

// What one group read gives back: the accepted programmes and the counters of the read.
struct EpgRepository::GroupMerge {
    QHash<qint64, std::vector<EpgMergedProgram>> programs;
    EpgMergeWindowMetrics window;
    EpgSelectionMetrics selection;
};

// An empty set means nothing to do, while no set means the whole profile. For example, with a
// merge A running, a request B waits for A, a second request with B's key returns B's task, and a
// request C with another key waits for B.
QCoro::Task<> EpgRepository::rebuildMergedPrograms(qint64 profileId, std::optional<QSet<qint64>> channelIds)
{
    ++m_mergeMetrics.requested;
    if (profileId <= 0)
        return []() -> QCoro::Task<> { co_return; }();
    if (channelIds && channelIds->isEmpty()) {
        ++m_mergeMetrics.skippedEmptyScope;
        return []() -> QCoro::Task<> { co_return; }();
    }
    const EpgMergeKey key = EpgMergeKey::of(profileId, channelIds);
    // A run that has not begun yet reads the rows as they are when it begins, so a request equal to it is
    // served by it; a request equal to a run already reading starts a run of its own after it.
    if (const std::shared_ptr<MergeRun> waiting = m_waitingMerges.value(key); waiting && !waiting->started) {
        ++m_mergeMetrics.coalesced;
        return waiting->task.task();
    }
    auto run = std::make_shared<MergeRun>();
    run->key = key;
    run->channelIds = std::move(channelIds);
    // Inserted before runMerge is called: a QCoro task runs at once up to its first suspension,
    // and without a previous merge the run removes its own entry in that stretch. Inserting
    // afterwards would leave a started run in the map.
    m_waitingMerges.insert(key, run);
    const SharedTask<> previous = m_lastMergeOfProfile.value(profileId);
    run->task = SharedTask<>::start(runMerge(previous, run));
    m_lastMergeOfProfile.insert(profileId, run->task);
    return run->task.task();
}

QCoro::Task<> EpgRepository::runMerge(SharedTask<> previous, std::shared_ptr<MergeRun> run)
{
    if (previous.isValid()) {
        // A failure of the previous merge belongs to its own callers; here only its end matters,
        // so the chain goes on.
        try {
            co_await previous;
        } catch (...) {
        }
    }
    // Set before the body reads any row, so a request that arrives from now on can't join a run
    // whose data may be older than the request.
    run->started = true;
    if (const auto waiting = m_waitingMerges.constFind(run->key); waiting != m_waitingMerges.constEnd() && *waiting == run)
        m_waitingMerges.erase(waiting);
    ++m_mergeMetrics.executed;
    try {
        co_await rebuildMergedProgramsBody(run->channelIds, run->key.profileId);
    } catch (...) {
        ++m_mergeMetrics.failed;
        throw;
    }
}

QCoro::Task<> EpgRepository::rebuildMergedProgramsBody(std::optional<QSet<qint64>> channelIds, qint64 profileId)
{
    co_await purgeSourceProgramsOutsideRetentionWindow(profileId);
    co_await purgeProgramsOutsideRetentionWindow(profileId);
    // Taken once, so that all groups are cut by the same limits even though the loop suspends
    // between them.
    const EpgRetentionWindow window = windowNow();
    std::optional<QList<qint64>> scope;
    if (channelIds) {
        scope = QList<qint64>(channelIds->begin(), channelIds->end());
        std::sort(scope->begin(), scope->end());
    }
    // The ids are distinct in both cases, so groups never share a channel and the insert below
    // can't overwrite a list. 150 ids make groups of 64, 64 and 22 with two yields.
    QList<qint64> ids;
    if (scope)
        ids = *scope;
    else
        ids = co_await channelIdsWithSourcePrograms(profileId);
    QHash<qint64, std::vector<EpgMergedProgram>> merged;
    for (qsizetype first = 0; first < ids.size(); first += kMergeGroupSize) {
        if (first > 0)
            co_await WritePacing::yieldToEventLoop();
        QHash<qint64, std::vector<EpgMergedProgram>> group =
            co_await mergeChannelGroup(ids.mid(first, kMergeGroupSize), profileId, window);
        for (auto it = group.begin(); it != group.end(); ++it)
            merged.insert(it.key(), std::move(it.value()));
    }
    struct Publication {
        bool changed = false;
        EpgWritePlanMetrics metrics;
    };
    auto publish = [merged = std::move(merged), profileId, scope](DbSession &session) {
        Publication publication;
        publication.changed = EpgProgramPublisher::publish(session, merged, profileId, scope, publication.metrics);
        return publication;
    };
    const Publication publication = co_await m_db.write(std::move(publish));
    m_writePlanMetrics = publication.metrics;
    if (publication.changed)
        notifyDataRefresh();
}

QCoro::Task<QHash<qint64, std::vector<EpgMergedProgram>>>
EpgRepository::mergeChannelGroup(QList<qint64> group, qint64 profileId, EpgRetentionWindow window)
{
    auto read = [group, profileId, window](DbSession &session) {
        // The values follow the order of the question marks in the query, with the channel ids
        // last. The caller's loop never passes an empty group, so the IN list has at least one
        // entry.
        SqlParams params{profileId, window.oldestAllowedEnd(), window.sqlNewestAllowedStart()};
        for (const qint64 id : group)
            params.emplace_back(id);
        const SqlRows rows = session.query(kGroupMergeSql.arg(EpgProgramPublisher::placeholders(group.size())), params);
        GroupMerge result;
        result.window.materialised = qint64(rows.size());
        result.window.fusionReads = 1;
        result.window.peakRowsInOneRead = qint64(rows.size());
        std::vector<EpgMergedProgram> candidates;
        candidates.reserve(rows.size());
        for (const SqlRow &row : rows) {
            EpgMergedProgram program;
            program.channelId = row.at(0).integer();
            program.title = row.at(1).toText();
            program.description = row.at(2).toOptionalText();
            program.start = QDateTime::fromSecsSinceEpoch(row.at(3).integer(), Qt::UTC);
            program.end = QDateTime::fromSecsSinceEpoch(row.at(4).integer(), Qt::UTC);
            program.category = row.at(5).toOptionalText();
            program.icon = row.at(6).toOptionalText();
            // The window itself has the last word on the limits; rows that passed the SQL bounds
            // but fail here are counted apart.
            if (!window.contains(program.start, program.end)) {
                ++result.window.rejectedAfterSqlFilter;
                continue;
            }
            candidates.push_back(std::move(program));
        }
        NonOverlappingProgramSelector selector(result.selection);
        const std::vector<EpgMergedProgram> accepted = selector.select(
            candidates, [](const EpgMergedProgram &p) { return p.channelId; },
            [](const EpgMergedProgram &p) { return p.start.toMSecsSinceEpoch(); },
            [](const EpgMergedProgram &p) { return p.end.toMSecsSinceEpoch(); });
        for (const EpgMergedProgram &program : accepted)
            result.programs[program.channelId].push_back(program);
        // Candidates come by priority before start, so an evening programme of a preferred source
        // can precede a morning one of another; the publisher expects each list sorted by start.
        for (auto it = result.programs.begin(); it != result.programs.end(); ++it)
            std::stable_sort(it->begin(), it->end(),
                             [](const EpgMergedProgram &a, const EpgMergedProgram &b) { return a.start < b.start; });
        return result;
    };
    GroupMerge result = co_await m_db.read(std::move(read));
    m_windowMetrics.materialised += result.window.materialised;
    m_windowMetrics.rejectedAfterSqlFilter += result.window.rejectedAfterSqlFilter;
    m_windowMetrics.fusionReads += result.window.fusionReads;
    // A maximum, not a sum: reads of 300 and 120 rows give materialised 420 and a peak of 300.
    m_windowMetrics.peakRowsInOneRead = std::max(m_windowMetrics.peakRowsInOneRead, result.window.peakRowsInOneRead);
    m_selectionMetrics.examined += result.selection.examined;
    m_selectionMetrics.comparisons += result.selection.comparisons;
    m_selectionMetrics.accepted += result.selection.accepted;
    m_selectionMetrics.rejected += result.selection.rejected;
    m_selectionMetrics.inserts += result.selection.inserts;
    m_selectionMetrics.exactLookups += result.selection.exactLookups;
    m_selectionMetrics.predecessorLookups += result.selection.predecessorLookups;
    m_selectionMetrics.successorLookups += result.selection.successorLookups;
    co_return std::move(result.programs);
}

QCoro::Task<QList<qint64>> EpgRepository::channelIdsWithSourcePrograms(qint64 profileId)
{
    const SqlParams params{profileId};
    const SqlRows rows = co_await m_db.query(kChannelsWithSourceProgramsSql, params);
    QList<qint64> ids;
    ids.reserve(qsizetype(rows.size()));
    for (const SqlRow &row : rows)
        ids.append(row.at(0).integer());
    co_return ids;
}

// Only rows ending before the oldest time or starting after the newest are deleted, so a row that
// merely crosses a limit stays. The comparisons are strict, so a row exactly on a limit stays too.
QCoro::Task<> EpgRepository::purgeSourceProgramsOutsideRetentionWindow(qint64 profileId)
{
    const QDateTime now = m_clock.now();
    auto purge = [profileId, oldest = now.addSecs(-EpgRetentionWindow::kPastSeconds),
                  newest = now.addSecs(EpgRetentionWindow::kFutureSeconds)](DbSession &session) {
        session.execute(QStringLiteral("DELETE FROM epg_source_programs WHERE profile_id = ? AND \"end\" < ?"),
                        {profileId, oldest});
        session.execute(QStringLiteral("DELETE FROM epg_source_programs WHERE profile_id = ? AND start > ?"),
                        {profileId, newest});
    };
    co_await m_db.write(std::move(purge));
}

QCoro::Task<> EpgRepository::purgeProgramsOutsideRetentionWindow(qint64 profileId)
{
    if (profileId <= 0)
        co_return;
    const EpgRetentionWindow window = windowNow();
    auto purge = [profileId, window](DbSession &session) {
        session.execute(QStringLiteral("DELETE FROM programs WHERE profile_id = ? AND \"end\" < ?"),
                        {profileId, window.oldestAllowedEnd()});
        session.execute(QStringLiteral("DELETE FROM programs WHERE profile_id = ? AND start > ?"),
                        {profileId, window.newestAllowedStart()});
    };
    co_await m_db.write(std::move(purge));
}
