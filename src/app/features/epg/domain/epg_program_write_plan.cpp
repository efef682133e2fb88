/*
 * Compares merged programmes with published rows and sorts the difference into insert, update,
 * unchanged and delete. A first pass over the merged programmes settles the first three and
 * records each identity; a second pass over the published rows deletes those whose identity was
 * not recorded, so it has to come last. For example, with 10:00 and 11:00 published on a channel
 * and a retitled 10:00 plus a 12:00 merged, 10:00 is updated, 12:00 inserted and 11:00 deleted.
 */
#include "features/epg/domain/epg_program_write_plan.h"

#include <QHash>
#include <QSet>

namespace {

// The start is held as epoch milliseconds, so the same instant in two time zones is one identity.
struct Identity {
    qint64 channelId;
    qint64 startMs;
    bool operator==(const Identity &) const = default;
};

// Kept in the namespace of Identity so that QHash and QSet find it by argument-dependent lookup.
size_t qHash(const Identity &identity, size_t seed = 0)
{
    return qHashMulti(seed, identity.channelId, identity.startMs);
}

} // namespace

QString EpgWritePlanMetrics::toString() const
{
    return QStringLiteral("EpgWritePlanMetrics(unchanged: %1, inserted: %2, updated: %3, deleted: %4, "
                          "duplicatesDropped: %5, oldRowsRead: %6, peakOldRowsHeld: %7, chunks: %8)")
        .arg(unchanged)
        .arg(inserted)
        .arg(updated)
        .arg(deleted)
        .arg(duplicatesDropped)
        .arg(oldRowsRead)
        .arg(peakOldRowsHeld)
        .arg(chunks);
}

// Leaves out channel and start, so the caller must have matched the identity first, as compute
// does. Ends are compared as instants.
bool EpgProgramWritePlan::samePayload(const EpgPublishedProgram &published, const EpgMergedProgram &merged)
{
    return published.title == merged.title && published.description == merged.description
        && published.category == merged.category && published.icon == merged.icon
        && published.end.toMSecsSinceEpoch() == merged.end.toMSecsSinceEpoch();
}

EpgProgramWritePlan EpgProgramWritePlan::compute(const std::vector<EpgMergedProgram> &merged,
                                                 const std::vector<EpgPublishedProgram> &published)
{
    QHash<Identity, qsizetype> publishedByIdentity;
    publishedByIdentity.reserve(qsizetype(published.size()));
    for (qsizetype i = 0; i < qsizetype(published.size()); ++i) {
        const EpgPublishedProgram &row = published[size_t(i)];
        publishedByIdentity.insert({row.channelId, row.start.toMSecsSinceEpoch()}, i);
    }
    EpgProgramWritePlan plan;
    QSet<Identity> seen;
    seen.reserve(qsizetype(merged.size()));
    for (const EpgMergedProgram &program : merged) {
        const Identity identity{program.channelId, program.start.toMSecsSinceEpoch()};
        // The first programme of an identity wins; a later one is dropped and counted even when
        // its title differs.
        if (seen.contains(identity)) {
            ++plan.m_duplicatesDropped;
            continue;
        }
        seen.insert(identity);
        const auto found = publishedByIdentity.constFind(identity);
        if (found == publishedByIdentity.constEnd()) {
            plan.m_insert.push_back(program);
            continue;
        }
        // The hash holds an index into the published vector, which must therefore stay unchanged
        // during the comparison.
        const EpgPublishedProgram &row = published[size_t(*found)];
        // An update carries the existing row's id, so the change can be written to that row
        // instead of a new one.
        if (samePayload(row, program))
            plan.m_unchanged.push_back(row);
        else
            plan.m_update.push_back({row.id, program});
    }
    for (const EpgPublishedProgram &row : published) {
        if (!seen.contains({row.channelId, row.start.toMSecsSinceEpoch()}))
            plan.m_delete.push_back(row.id);
    }
    return plan;
}

QString EpgProgramWritePlan::toString() const
{
    return QStringLiteral("EpgProgramWritePlan(unchanged: %1, insert: %2, update: %3, delete: %4)")
        .arg(m_unchanged.size())
        .arg(m_insert.size())
        .arg(m_update.size())
        .arg(m_delete.size());
}
