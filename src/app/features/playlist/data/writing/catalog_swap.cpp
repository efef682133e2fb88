/*
 * Runs the gathered steps of a refresh as one bulk write, with costly index and full-text upkeep
 * taken out of the way first. Tables announced through `writes` are judged one by one before any
 * step runs, then the steps write their rows, then whatever was dropped is built again. What was
 * dropped is remembered in a list local to the job, so the closing phase restores just what this
 * swap removed.
 */
#include "features/playlist/data/writing/catalog_swap.h"

#include "core/database/bulk_load.h"
#include "core/database/schema/fts_schema.h"
#include "core/database/schema/index_catalog.h"
#include "core/utils/processor_time.h"

namespace {

constexpr int kSortThreads = 4;

bool exists(DbSession &s, const char *type, const QString &name)
{
    return s.queryOne(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"), {QString::fromLatin1(type), name})
        .has_value();
}

// What the swap set aside of one table, to bring back before it commits.
struct SetAside {
    // Holds only the indexes this swap dropped itself; the closing phase recreates exactly these.
    std::vector<const IndexDescription *> indexes;
    const FtsIndex *fullText = nullptr;
    // The full-text index takes the noted changes instead of being rebuilt whole; rows above this id
    // are the write's own.
    std::optional<qint64> changesAbove;
};

// Must run before the steps write: the row count and the highest id taken here have to describe
// the old content.
SetAside setAside(DbSession &s, const QString &table, qint64 writes)
{
    SetAside aside;
    const qint64 stored = s.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).integer();
    // Only what is there: a bulk load running beside (or the start-up run's switch) may have set some
    // of it aside already, and brings it back itself.
    if (BulkLoads::worthDeferringIndexes(writes, stored)) {
        for (const IndexDescription *index : BulkLoads::deferredIndexes(table)) {
            if (!exists(s, "index", QLatin1String(index->name)))
                continue;
            s.execute(index->dropSql());
            aside.indexes.push_back(index);
        }
    }
    // Below this share the triggers stay in place and keep the full-text index current row by row,
    // so `fullText` stays null and the closing phase skips the table.
    if (!BulkLoads::worthDeferring(writes, stored))
        return aside;
    if (const FtsIndex *fts = FtsSchema::forContentTable(table)) {
        const QStringList triggers = fts->triggerNames();
        // Unless the whole set of triggers is present, full text is left alone here and `fullText`
        // stays null.
        const bool all = std::all_of(triggers.cbegin(), triggers.cend(), [&](const QString &name) { return exists(s, "trigger", name); });
        if (all) {
            for (const QString &name : triggers)
                s.execute(QStringLiteral("DROP TRIGGER IF EXISTS ") + name);
            aside.fullText = fts;
            if (!BulkLoads::worthRebuildingFullText(writes, stored)) {
                // Read before the first insert, so a new row can be told by its id: with a highest
                // id of 900, rows from 901 up came from the swap. An empty table gives 0.
                aside.changesAbove = s.scalar(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM ") + table).integer();
                for (const QString &sql : fts->changeNoteSqls(*aside.changesAbove))
                    s.execute(sql);
            }
        }
    }
    return aside;
}

} // namespace

void CatalogSwap::writes(const QString &table, qint64 rows)
{
    // One entry per table matters because `setAside` runs once per entry: announcing 300 and then
    // 200 rows is judged as 500 writes, not as two smaller loads.
    for (auto &[known, count] : m_writes) {
        if (known == table) {
            count += rows;
            return;
        }
    }
    m_writes.append({table, rows});
}

void CatalogSwap::add(QString label, Step step)
{
    m_steps.emplace_back(std::move(label), std::move(step));
}

QCoro::Task<CatalogSwapTimings> CatalogSwap::commit(AppDatabase &db)
{
    // The job owns its steps and a copy of the announcements, so it does not depend on this
    // object's lists while it waits in the queue.
    auto job = [writes = m_writes, steps = std::move(m_steps)](DbSession &s) {
        CatalogSwapTimings timings;
        QElapsedTimer total, phase;
        total.start();
        phase.start();
        std::vector<SetAside> aside;
        for (const auto &[table, rows] : writes)
            aside.push_back(setAside(s, table, rows));
        timings.setAside = phase.restart();
        double cpu = ProcessorTime::threadMs();
        for (const auto &[label, step] : steps)
            timings.steps.append({label, step(s)});
        timings.rows = phase.restart();
        timings.rowsCpu = qint64(ProcessorTime::threadMs() - cpu);
        // Each index is built by a sort, which SQLite spreads over helper threads when allowed.
        s.execute(QStringLiteral("PRAGMA threads = %1").arg(kSortThreads));
        // The indexes come back after all rows are in, so each is built in one go instead of being
        // updated for every row.
        for (const SetAside &set : aside) {
            for (const IndexDescription *index : set.indexes)
                s.execute(index->createSql());
        }
        // The thread limit belongs to the connection and not to the transaction, so it is put back
        // for the statements that follow.
        s.execute(QStringLiteral("PRAGMA threads = 0"));
        timings.indexes = phase.restart();
        cpu = ProcessorTime::threadMs();
        for (const SetAside &set : aside) {
            if (!set.fullText)
                continue;
            // A set `changesAbove` means changes were noted during the steps and only those are
            // applied; without it the full-text index is rebuilt whole.
            for (const QString &sql : set.changesAbove ? set.fullText->changeApplySqls(*set.changesAbove) : set.fullText->rebuildSqls())
                s.execute(sql);
            for (const QString &sql : set.fullText->triggerSqls())
                s.execute(sql);
        }
        timings.fullText = phase.restart();
        timings.fullTextCpu = qint64(ProcessorTime::threadMs() - cpu);
        timings.total = total.elapsed();
        return timings;
    };
    // Emptied before the wait, so steps added while the commit is suspended belong to the next
    // swap and are not wiped afterwards.
    m_writes.clear();
    m_steps.clear();
    QElapsedTimer wall;
    wall.start();
    CatalogSwapTimings timings = co_await db.bulkWrite(std::move(job));
    timings.wall = wall.elapsed();
    co_return timings;
}
