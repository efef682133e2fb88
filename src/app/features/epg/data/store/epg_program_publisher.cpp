/*
 * Brings the published programmes of a profile in line with a freshly merged guide by writing only
 * the differences. publish gathers the affected channels, walks them in chunks, reads the rows now
 * stored, lets EpgProgramWritePlan compare both sides and applies the plan. Working by chunk
 * limits how many old rows are in memory at once. The statements run on the caller's session, and
 * the metrics are reset and refilled on each call.
 */
#include "features/epg/data/store/epg_program_publisher.h"

#include "core/database/tables/programs_table.h"
#include "features/epg/data/multi_row_insert.h"

#include <QSet>

#include <algorithm>

namespace {

const QString kPublishedChannelsSql = QStringLiteral("SELECT DISTINCT channel_id FROM programs WHERE profile_id = ?");
const QString kPublishedRowsSql = QStringLiteral(
    "SELECT id, channel_id, title, description, start, \"end\", category, icon FROM programs WHERE profile_id = ? "
    "AND channel_id IN (%1)");
const QString kDeleteRowsSql = QStringLiteral("DELETE FROM programs WHERE id IN (%1)");
const QString kInsertProgramsHead = QStringLiteral(
    "INSERT OR IGNORE INTO programs (profile_id, channel_id, title, description, start, \"end\", category, icon) VALUES ");
// Each scoped query binds one more value than this, the profile id: a full chunk of 900 ids makes
// 901 parameters.
constexpr qsizetype kScopeIdsPerQuery = 900;

QDateTime timeOf(const SqlValue &value)
{
    return QDateTime::fromSecsSinceEpoch(value.integer(), Qt::UTC);
}

// The optional first value is bound ahead of the ids, matching queries where profile_id = ? stands
// before the IN list.
SqlParams idParams(const QList<qint64> &ids, std::optional<qint64> first = std::nullopt)
{
    SqlParams params;
    params.reserve(size_t(ids.size() + 1));
    if (first)
        params.emplace_back(*first);
    for (const qint64 id : ids)
        params.emplace_back(id);
    return params;
}

// Without a scope this returns each channel of the profile that has rows. An empty scope list runs
// no query and returns nothing. Duplicates across chunks do no harm, as the caller puts the ids
// into a set.
QList<qint64> publishedChannels(DbSession &session, qint64 profileId, const std::optional<QList<qint64>> &scope)
{
    QList<qint64> channels;
    auto collect = [&channels](const SqlRows &rows) {
        for (const SqlRow &row : rows)
            channels.append(row.at(0).integer());
    };
    if (!scope) {
        collect(session.query(kPublishedChannelsSql, {profileId}));
        return channels;
    }
    for (const QList<qint64> &chunk : EpgProgramPublisher::chunked(*scope, kScopeIdsPerQuery)) {
        collect(session.query(kPublishedChannelsSql + QStringLiteral(" AND channel_id IN (%1)")
                                                          .arg(EpgProgramPublisher::placeholders(chunk.size())),
                              idParams(chunk, profileId)));
    }
    return channels;
}

} // namespace

// A count of 3 gives "?,?,?". A count of 0 gives an empty text.
QString EpgProgramPublisher::placeholders(qsizetype count)
{
    QString text;
    text.reserve(count * 2);
    for (qsizetype i = 0; i < count; ++i) {
        if (i > 0)
            text += u',';
        text += u'?';
    }
    return text;
}

// The last chunk holds the rest: 7 ids with size 3 give 3, 3 and 1. The size must be above 0, or
// the loop would never advance.
QList<QList<qint64>> EpgProgramPublisher::chunked(const QList<qint64> &ids, qsizetype size)
{
    QList<QList<qint64>> chunks;
    for (qsizetype first = 0; first < ids.size(); first += size)
        chunks.append(ids.mid(first, size));
    return chunks;
}

// Returns true if at least one row was inserted, updated or removed, so the caller can tell a real
// change from a merge that gave the same guide.
bool EpgProgramPublisher::publish(DbSession &session, const QHash<qint64, std::vector<EpgMergedProgram>> &merged,
                                  qint64 profileId, const std::optional<QList<qint64>> &scope,
                                  EpgWritePlanMetrics &metrics)
{
    metrics = {};
    QSet<qint64> channelSet;
    for (auto it = merged.constBegin(); it != merged.constEnd(); ++it)
        channelSet.insert(it.key());
    // Channels that have stored rows but no merged programmes must take part too; otherwise their
    // outdated rows would never be compared and removed.
    for (const qint64 id : publishedChannels(session, profileId, scope))
        channelSet.insert(id);
    if (channelSet.isEmpty())
        return false;
    QList<qint64> channels(channelSet.begin(), channelSet.end());
    // A QSet has no defined order, so sorting makes the chunks the same from run to run.
    std::sort(channels.begin(), channels.end());
    bool changed = false;
    for (const QList<qint64> &chunk : chunked(channels, kChannelsPerChunk)) {
        ++metrics.chunks;
        const std::vector<EpgPublishedProgram> published = readPublished(session, chunk, profileId);
        metrics.oldRowsRead += qint64(published.size());
        // Old rows are summed, but the peak keeps the largest chunk: chunks with 40 and 70 stored
        // rows give 110 read and a peak of 70.
        metrics.peakOldRowsHeld = std::max(metrics.peakOldRowsHeld, qint64(published.size()));
        std::vector<EpgMergedProgram> programs;
        for (const qint64 channel : chunk) {
            const auto found = merged.constFind(channel);
            if (found != merged.constEnd())
                programs.insert(programs.end(), found->begin(), found->end());
        }
        const EpgProgramWritePlan plan = EpgProgramWritePlan::compute(programs, published);
        metrics.unchanged += qint64(plan.unchanged().size());
        metrics.inserted += qint64(plan.insert().size());
        metrics.updated += qint64(plan.update().size());
        metrics.deleted += qint64(plan.remove().size());
        metrics.duplicatesDropped += plan.duplicatesDropped();
        if (plan.changesAnything()) {
            changed = true;
            applyWritePlan(session, plan, profileId);
        }
    }
    return changed;
}

// The column positions below follow the SELECT list of kPublishedRowsSql, so a change in one needs
// the same change in the other.
std::vector<EpgPublishedProgram> EpgProgramPublisher::readPublished(DbSession &session, const QList<qint64> &channelIds,
                                                                    qint64 profileId)
{
    std::vector<EpgPublishedProgram> rows;
    for (const SqlRow &row :
         session.query(kPublishedRowsSql.arg(placeholders(channelIds.size())), idParams(channelIds, profileId))) {
        EpgPublishedProgram program;
        program.id = row.at(0).integer();
        program.channelId = row.at(1).integer();
        program.title = row.at(2).toText();
        program.description = row.at(3).toOptionalText();
        program.start = timeOf(row.at(4));
        program.end = timeOf(row.at(5));
        program.category = row.at(6).toOptionalText();
        program.icon = row.at(7).toOptionalText();
        rows.push_back(std::move(program));
    }
    return rows;
}

// Deletes come before inserts because INSERT OR IGNORE silently drops a row that clashes with a
// unique key; an outdated row still in place could make its replacement vanish.
void EpgProgramPublisher::applyWritePlan(DbSession &session, const EpgProgramWritePlan &plan, qint64 profileId)
{
    const QList<qint64> ids(plan.remove().begin(), plan.remove().end());
    for (const QList<qint64> &chunk : chunked(ids, kIdsPerDelete))
        session.execute(kDeleteRowsSql.arg(placeholders(chunk.size())), idParams(chunk));
    for (const EpgProgramUpdate &update : plan.update()) {
        // Start and channel are not among the updated values, so an update keeps the row's id,
        // channel and start time and changes only the rest.
        ProgramsCompanion values;
        values.end = update.program.end;
        values.title = update.program.title;
        values.description = update.program.description;
        values.category = update.program.category;
        values.icon = update.program.icon;
        session.update(values, QStringLiteral("id = ?"), {update.id});
    }
    insertInChunks(session, profileId, plan.insert());
}

// Binds eight values per programme in the column order of kInsertProgramsHead, so 3 programmes
// make 24 parameters. An empty list runs no statement.
void EpgProgramPublisher::insertInChunks(DbSession &session, qint64 profileId,
                                         const std::vector<EpgMergedProgram> &programs)
{
    constexpr int kColumns = 8;
    for (qsizetype first = 0; first < qsizetype(programs.size()); first += kRowsPerBatch) {
        // The last batch may be smaller, and the SQL is built for its actual row count so that
        // placeholders and parameters match.
        const qsizetype count = std::min<qsizetype>(kRowsPerBatch, qsizetype(programs.size()) - first);
        SqlParams params;
        params.reserve(size_t(count * kColumns));
        for (qsizetype i = first; i < first + count; ++i) {
            const EpgMergedProgram &program = programs[size_t(i)];
            params.emplace_back(profileId);
            params.emplace_back(program.channelId);
            params.emplace_back(program.title);
            params.emplace_back(program.description);
            params.emplace_back(program.start);
            params.emplace_back(program.end);
            params.emplace_back(program.category);
            params.emplace_back(program.icon);
        }
        session.execute(multiRowInsertSql(kInsertProgramsHead, kColumns, count), params);
    }
}
