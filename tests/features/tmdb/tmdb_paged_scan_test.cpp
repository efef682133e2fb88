/*
 * Runs the paged scan over generated ids on a fake clock and checks its page sizes, pauses, limit
 * and cancellation. The loader and the work are coroutines that finish without waiting, so only
 * the pauses between batches and pages take fake time, and the elapsed milliseconds tell how many
 * pauses there were.
 */
#include "features/tmdb/data/tmdb_paged_scan.h"

#include "support/fake_clock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct PagedRun {
    int matched = 0;
    qint64 elapsedMs = 0;
    QList<int> pageLimits;
    int processed = 0;
    TmdbScanMetrics metrics;
};

// Walks `rows` ids (1..rows) with work that matches even ids, on a fake clock.
PagedRun walk(int rows, std::optional<int> maxItems, std::function<int()> generation = [] { return 0; })
{
    FakeClock clock;
    const qint64 start = clock.nowMs();
    PagedRun run;
    const auto labels = std::make_shared<const QStringList>(QStringList{QStringLiteral("id")});
    TmdbPagedScan scan;
    scan.label = QStringLiteral("Test scan");
    scan.total = rows;
    scan.maxItems = maxItems;
    scan.onProgress = [&](int processed, int) { run.processed = processed; };
    scan.loadPage = [&](std::optional<qint64>, qint64 cursor, int limit) -> QCoro::Task<SqlRows> {
        run.pageLimits.append(limit);
        SqlRows page;
        for (qint64 id = cursor + 1; id <= rows && int(page.size()) < limit; ++id)
            page.emplace_back(labels, std::vector<SqlValue>{SqlValue(id)});
        co_return page;
    };
    scan.work = [](SqlRow row) -> QCoro::Task<bool> { co_return row.at(0).integer() % 2 == 0; };

    QCoro::Task<int> task = runPagedScan(scan, generation, clock, TmdbScanPacing{}, run.metrics);
    // Each turn adds 500 ms, the length of one pause, so elapsedMs is exact only while loading and
    // work never suspend by themselves.
    while (!task.isReady()) {
        QCoreApplication::processEvents();
        clock.advance(500ms);
    }
    run.matched = QCoro::waitFor(std::move(task));
    run.elapsedMs = clock.nowMs() - start;
    return run;
}

TEST(TmdbPagedScan, PagesOfTwoHundredRunInBatchesOfThreeWithPauses)
{
    const PagedRun full = walk(200, std::nullopt);
    EXPECT_EQ(full.matched, 100);
    EXPECT_EQ(full.processed, 200);
    EXPECT_EQ(full.pageLimits, (QList<int>{200, 200})) << "a full page costs one more, empty, page load";
    EXPECT_EQ(full.elapsedMs, (66 + 1) * 500) << "66 pauses between 67 batches, one after the full page";
    EXPECT_EQ(full.metrics.pagesLoaded, 1);
    EXPECT_EQ(full.metrics.maxObservedPageSize, 200);

    const PagedRun shortPage = walk(40, std::nullopt);
    EXPECT_EQ(shortPage.pageLimits, QList<int>{200});
    // 40 rows make 14 batches, the last with a single row, hence 13 pauses. A page shorter than
    // its limit ends the walk without another pause or load.
    EXPECT_EQ(shortPage.elapsedMs, 13 * 500);
}

TEST(TmdbPagedScan, ALimitBoundsThePagesAndStopsTheWalk)
{
    const PagedRun limited = walk(1000, 250);
    EXPECT_EQ(limited.pageLimits, (QList<int>{200, 50}));
    EXPECT_EQ(limited.processed, 250);
    EXPECT_EQ(limited.matched, 125);
    // The second page is cut to 250 - 200 = 50 rows: 17 batches with 16 pauses. It is full by its
    // own limit, so a page pause follows it too.
    EXPECT_EQ(limited.elapsedMs, (66 + 1 + 16 + 1) * 500);
}

TEST(TmdbPagedScan, AStaleGenerationStopsBeforeTheNextBatch)
{
    int batchesSeen = 0;
    // The generation reads 0 three times and 1 from the fourth read on; by then two batches of
    // three rows are through.
    const PagedRun cancelled = walk(30, std::nullopt, [&] { return ++batchesSeen > 3 ? 1 : 0; });
    EXPECT_EQ(cancelled.processed, 6);
    EXPECT_EQ(cancelled.metrics.cancelledBatches, 1);
}

} // namespace
