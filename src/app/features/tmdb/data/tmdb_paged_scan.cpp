/*
 * Walks the profiles one by one, and within each loads pages by id cursor and works them off in
 * batches. Page loading, row work and progress come from the `TmdbPagedScan`; the generation check
 * and the row limit can end the whole walk, while an empty or short page ends only the current
 * profile.
 */
#include "features/tmdb/data/tmdb_paged_scan.h"

#include "core/services/diagnostics_logger.h"

#include <algorithm>

namespace {

struct Walk {
    int processed = 0;
    int matched = 0;
};

// QCoro tasks start when they are called, so the batch is already under way; awaiting them in turn
// only collects the results.
QCoro::Task<int> countTrue(std::vector<QCoro::Task<bool>> started)
{
    int matched = 0;
    for (QCoro::Task<bool> &task : started)
        matched += co_await std::move(task) ? 1 : 0;
    co_return matched;
}

} // namespace

QCoro::Task<int> runPagedScan(TmdbPagedScan scan, std::function<int()> currentGeneration, Clock &clock, TmdbScanPacing pacing,
                              TmdbScanMetrics &metrics)
{
    // Counts and logs the stop as well, so each call that gives true must be followed by leaving
    // the scan.
    const auto stale = [&] {
        if (currentGeneration() == scan.generation)
            return false;
        ++metrics.cancelledBatches;
        DiagnosticsLogger::developerLog(QStringLiteral("TMDB"),
                                        QStringLiteral("[TMDB] %1 stopped: generation %2 is stale.").arg(scan.label).arg(scan.generation));
        return true;
    };

    const QList<std::optional<qint64>> profiles = [&] {
        QList<std::optional<qint64>> list;
        if (!scan.profileIds)
            return QList<std::optional<qint64>>{std::nullopt};
        for (qint64 profileId : *scan.profileIds)
            list.append(profileId);
        return list;
    }();

    Walk walk;
    for (const std::optional<qint64> &profileId : profiles) {
        qint64 cursor = 0;
        for (;;) {
            if (stale())
                co_return walk.matched;
            if (scan.maxItems && walk.processed >= *scan.maxItems)
                co_return walk.matched;
            // With pages of 200 and a limit of 250, the second page asks for 50 rows only.
            const int limit = scan.maxItems ? std::min(pacing.pageSize, *scan.maxItems - walk.processed) : pacing.pageSize;
            const SqlRows page = co_await scan.loadPage(profileId, cursor, limit);
            if (page.empty())
                break;
            // Taken from the last row, which holds the highest id because loaders sort by id;
            // another order would skip or repeat rows.
            cursor = page.back().value(u"id").integer();
            ++metrics.pagesLoaded;
            metrics.maxObservedPageSize = std::max(metrics.maxObservedPageSize, int(page.size()));

            for (std::size_t start = 0; start < page.size(); start += TmdbPagedScan::kBatchSize) {
                if (stale())
                    co_return walk.matched;
                const std::size_t end = std::min(page.size(), start + TmdbPagedScan::kBatchSize);
                std::vector<QCoro::Task<bool>> batch;
                for (std::size_t i = start; i < end; ++i)
                    batch.push_back(scan.work(page[i]));
                walk.matched += co_await countTrue(std::move(batch));
                walk.processed += int(end - start);
                if (scan.onProgress)
                    scan.onProgress(walk.processed, scan.total);
                if (end < page.size())
                    co_await clock.sleep(pacing.pause);
            }
            // Fewer rows than asked for means that the profile has no more, which saves an empty
            // query and a pause.
            if (int(page.size()) < limit)
                break;
            co_await clock.sleep(pacing.pause);
        }
    }
    co_return walk.matched;
}
