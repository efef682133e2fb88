/*
 * Stages the programmes of one import in a temporary table and swaps them in for the source's
 * stored rows at the end. The order of calls is `open`, then any number of `addChannels` and
 * `addBatch`, then `publish` and finally `dispose`. Programmes find their channels through the
 * shared id map, which the name matcher extends as guide channels are declared. Each statement is
 * limited to one source and profile, so the slices of other imports in the same table are left
 * alone.
 */
#include "features/epg/data/import/epg_source_staging_sink.h"

#include "domain/guide/epg_errors.h"
#include "features/epg/data/multi_row_insert.h"

#include <stdexcept>

namespace {

constexpr qint64 kMsPerSecond = 1000;
// Must equal the number of columns in `kInsertPrefix` and of values pushed per row in `addBatch`;
// the row count of each statement is derived from it.
constexpr int kColumnsPerRow = 9;

const QString kClearSliceSql =
    QStringLiteral("DELETE FROM epg_staging_programs WHERE epg_source_id = ? AND profile_id = ?");
const QString kInsertPrefix = QStringLiteral(
    "INSERT INTO epg_staging_programs (epg_source_id, profile_id, channel_id, title, description, start, \"end\", "
    "category, icon) VALUES ");
const QString kPreviousChannelsSql =
    QStringLiteral("SELECT DISTINCT channel_id FROM epg_source_programs WHERE epg_source_id = ? AND profile_id = ?");
const QString kStagedChannelsSql =
    QStringLiteral("SELECT DISTINCT channel_id FROM epg_staging_programs WHERE epg_source_id = ? AND profile_id = ?");
const QString kDeletePreviousSql =
    QStringLiteral("DELETE FROM epg_source_programs WHERE epg_source_id = ? AND profile_id = ?");
// Rows are copied in staging order, so where two of them conflict on a unique key of the target,
// the one staged later stays.
const QString kCopyStagedSql = QStringLiteral(
    "INSERT OR REPLACE INTO epg_source_programs (epg_source_id, profile_id, channel_id, title, description, start, "
    "\"end\", category, icon) SELECT epg_source_id, profile_id, channel_id, title, description, start, \"end\", "
    "category, icon FROM epg_staging_programs WHERE epg_source_id = ? AND profile_id = ? ORDER BY rowid");

SqlValue optionalValue(const std::optional<QString> &text)
{
    return text ? SqlValue(*text) : SqlValue();
}

QList<qint64> channelIds(const SqlRows &rows)
{
    QList<qint64> ids;
    ids.reserve(qsizetype(rows.size()));
    for (const SqlRow &row : rows)
        ids.append(row.at(0).integer());
    return ids;
}

} // namespace

// A SQLite temporary table exists only on the connection that created it; each job here that
// touches it goes through `m_db.write`.
const QString EpgSourceStagingSink::kCreateStagingTableSql = QStringLiteral(
    "CREATE TEMP TABLE IF NOT EXISTS epg_staging_programs (epg_source_id INTEGER NOT NULL, profile_id INTEGER NOT "
    "NULL, channel_id INTEGER NOT NULL, title TEXT NOT NULL, description TEXT, start INTEGER NOT NULL, \"end\" "
    "INTEGER NOT NULL, category TEXT, icon TEXT)");

QString EpgStagingMetrics::toString() const
{
    return QStringLiteral("EpgStagingMetrics(batches: %1, staged: %2, skippedUnknownChannel: %3, "
                          "skippedOutOfRetention: %4, peakCompanionsAlive: %5, published: %6, deletedPrevious: %7)")
        .arg(batches)
        .arg(staged)
        .arg(skippedUnknownChannel)
        .arg(skippedOutOfRetention)
        .arg(peakCompanionsAlive)
        .arg(published)
        .arg(deletedPrevious);
}

EpgSourceStagingSink::EpgSourceStagingSink(std::shared_ptr<ChannelIdsByGuideId> byEpgId, AppDatabase &db,
                                           qint64 sourceId, std::shared_ptr<EpgChannelNameMatch> byName,
                                           QDateTime windowStart, QDateTime windowEnd, qint64 profileId)
    : m_byEpgId(std::move(byEpgId))
    , m_db(db)
    , m_sourceId(sourceId)
    , m_byName(std::move(byName))
    , m_windowStartMs(windowStart.toMSecsSinceEpoch())
    , m_windowEndMs(windowEnd.toMSecsSinceEpoch())
    , m_profileId(profileId)
{
}

QCoro::Task<> EpgSourceStagingSink::open()
{
    auto job = [sourceId = m_sourceId, profileId = m_profileId](DbSession &session) {
        session.execute(kCreateStagingTableSql);
        // Rows left by an earlier import of the same source and profile would otherwise be
        // published with the new ones.
        session.execute(kClearSliceSql, {sourceId, profileId});
    };
    co_await m_db.write(std::move(job));
    // Set only after the write succeeds, so a failed `open` leaves the sink closed and `dispose`
    // has nothing to do.
    m_open = true;
}

QCoro::Task<> EpgSourceStagingSink::addChannels(GuideChannelList channels)
{
    // The matches reach the id map at the next `addBatch`, so channels should be declared before
    // their programmes arrive.
    m_byName->declare(channels);
    co_return;
}

QCoro::Task<> EpgSourceStagingSink::addBatch(std::vector<EpgProgram> programs)
{
    if (!m_open)
        throw std::logic_error("EpgSourceStagingSink.addBatch before open()");
    // Runs before the empty check, so even an empty batch brings declared channels into the map.
    // It also has to precede the lookups below, which would miss channels matched by name.
    m_byName->resolveInto(*m_byEpgId);
    if (programs.empty())
        co_return;
    ++m_metrics.batches;
    std::vector<StagedRow> rows;
    rows.reserve(programs.size());
    for (const EpgProgram &program : programs) {
        const std::optional<QString> key = normalizeEpgId(program.channelId);
        const auto channels = key ? m_byEpgId->constFind(*key) : m_byEpgId->constEnd();
        if (channels == m_byEpgId->constEnd() || channels->isEmpty()) {
            ++m_metrics.skippedUnknownChannel;
            continue;
        }
        const qint64 startMs = program.start.toMSecsSinceEpoch();
        const qint64 endMs = program.end.toMSecsSinceEpoch();
        if (startMs >= endMs) {
            ++m_metrics.skippedInvalidTimes;
            continue;
        }
        // Touching the window's edge is not overlap: with a window from 100 to 200, a programme
        // from 50 to 100 or from 200 to 250 is skipped, while one from 50 to 101 is kept whole.
        if (endMs <= m_windowStartMs || startMs >= m_windowEndMs) {
            ++m_metrics.skippedOutOfRetention;
            continue;
        }
        // One programme gives a row per channel, so `staged` can exceed the number of programmes
        // received, while the skip counters count programmes. The rows only point into `programs`,
        // which must stay unchanged until the parameters are built.
        for (const qint64 channelId : *channels)
            rows.push_back({channelId, &program});
    }
    m_metrics.peakCompanionsAlive = std::max(m_metrics.peakCompanionsAlive, qint64(rows.size()));
    if (rows.empty())
        co_return;
    std::vector<SqlParams> statements;
    // Rows are cut into groups of 500 to bound the parameters of one statement: 1,200 rows give
    // groups of 500, 500 and 200, the full ones with 4,500 parameters each.
    for (qsizetype first = 0; first < qsizetype(rows.size()); first += kRowsPerStatement) {
        const qsizetype count = std::min<qsizetype>(kRowsPerStatement, qsizetype(rows.size()) - first);
        SqlParams params;
        params.reserve(size_t(count * kColumnsPerRow));
        for (qsizetype i = first; i < first + count; ++i) {
            const EpgProgram &program = *rows[size_t(i)].program;
            params.emplace_back(m_sourceId);
            params.emplace_back(m_profileId);
            params.emplace_back(rows[size_t(i)].channelId);
            params.emplace_back(program.title);
            params.push_back(optionalValue(program.description));
            // Times are compared in milliseconds but stored in whole seconds: 1,999 ms becomes 1.
            params.emplace_back(program.start.toMSecsSinceEpoch() / kMsPerSecond);
            params.emplace_back(program.end.toMSecsSinceEpoch() / kMsPerSecond);
            params.push_back(optionalValue(program.category));
            params.push_back(optionalValue(program.icon));
        }
        statements.push_back(std::move(params));
    }
    auto job = [statements = std::move(statements)](DbSession &session) {
        // The row count comes back from the parameters: 1,800 values at 9 per row make a statement
        // for 200 rows.
        for (const SqlParams &params : statements)
            session.execute(multiRowInsertSql(kInsertPrefix, kColumnsPerRow, qsizetype(params.size()) / kColumnsPerRow),
                            params);
    };
    // Rounds up, so a last partial group counts: (1,200 + 499) / 500 gives 3.
    const qsizetype statementCount = qsizetype((rows.size() + kRowsPerStatement - 1) / kRowsPerStatement);
    co_await m_db.write(std::move(job));
    // Counted after the write, so a batch that failed to store does not appear as staged.
    m_metrics.insertStatements += statementCount;
    m_metrics.staged += qint64(rows.size());
}

QCoro::Task<QList<qint64>> EpgSourceStagingSink::publish(const std::function<bool()> &stillWanted)
{
    if (!m_open)
        throw std::logic_error("EpgSourceStagingSink.publish before open()");
    // An empty function means the import is still wanted.
    if (stillWanted && !stillWanted())
        throw EpgStreamCancelledException();
    struct Swap {
        QList<qint64> previous;
        QList<qint64> staged;
        qint64 deleted = 0;
        qint64 published = 0;
    };
    // One transaction from the reads to the copy: nothing can change the source's rows in between.
    auto job = [sourceId = m_sourceId, profileId = m_profileId](DbSession &session) {
        Swap swap;
        // Both channel lists are read before the delete, since afterwards the previous channels
        // could no longer be found. If nothing was staged, the source ends up with no rows.
        swap.previous = channelIds(session.query(kPreviousChannelsSql, {sourceId, profileId}));
        swap.staged = channelIds(session.query(kStagedChannelsSql, {sourceId, profileId}));
        swap.deleted = session.execute(kDeletePreviousSql, {sourceId, profileId});
        session.execute(kCopyStagedSql, {sourceId, profileId});
        swap.published = session.connection().lastInsertRowId();
        return swap;
    };
    const Swap swap = co_await m_db.write(std::move(job));
    m_metrics.deletedPrevious = swap.deleted;
    m_metrics.published = swap.published;
    // The result joins both lists without duplicates, so channels that lost their programmes are
    // reported too: previous 3 and 5 with staged 5 and 8 give 3, 5, 8.
    QList<qint64> touched = swap.previous;
    QSet<qint64> seen(swap.previous.begin(), swap.previous.end());
    for (const qint64 id : swap.staged) {
        if (!seen.contains(id)) {
            seen.insert(id);
            touched.append(id);
        }
    }
    co_return touched;
}

QCoro::Task<> EpgSourceStagingSink::dispose(bool keepSlice)
{
    if (!m_open)
        co_return;
    // Closed before the write is awaited, so a second call returns at once and later batches are
    // refused.
    m_open = false;
    if (keepSlice)
        co_return;
    try {
        auto job = [sourceId = m_sourceId, profileId = m_profileId](DbSession &session) {
            session.execute(kClearSliceSql, {sourceId, profileId});
        };
        // A failure is swallowed here because leftover rows do no lasting harm: the next `open`
        // for this source and profile clears them.
        co_await m_db.write(std::move(job));
    } catch (...) {
    }
}
