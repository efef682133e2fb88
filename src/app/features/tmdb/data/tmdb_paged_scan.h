#pragma once

// The engine of every background scan: rows read in keyset pages of at most 200, worked on three at a
// time with a pause between batches and after a full page, profile by profile, until the rows run out,
// the row limit is reached or the scan's generation is no longer current.
#include "core/database/connection/sql_row.h"
#include "core/utils/clock.h"
#include "features/tmdb/data/tmdb_scan_metrics.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <functional>
#include <optional>

struct TmdbPagedScan {
    using Progress = std::function<void(int processed, int total)>;
    // The rows after `cursor` (ascending `id`), at most `limit`; `profileId` none walks every profile.
    using PageLoader = std::function<QCoro::Task<SqlRows>(std::optional<qint64> profileId, qint64 cursor, int limit)>;
    using RowWork = std::function<QCoro::Task<bool>(SqlRow row)>;

    static constexpr int kBatchSize = 3;

    int generation = 0;
    QString label;
    int total = 0;
    Progress onProgress;
    PageLoader loadPage;
    RowWork work;
    // None: one pass without a profile.
    std::optional<QList<qint64>> profileIds;
    std::optional<int> maxItems;
};

struct TmdbScanPacing {
    int pageSize = 200;
    std::chrono::milliseconds pause{500};
};

// Gives the number of rows whose work gave true. `currentGeneration` is read before every page and batch.
QCoro::Task<int> runPagedScan(TmdbPagedScan scan, std::function<int()> currentGeneration, Clock &clock, TmdbScanPacing pacing,
                              TmdbScanMetrics &metrics);
