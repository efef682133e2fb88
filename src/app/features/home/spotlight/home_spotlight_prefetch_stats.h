#pragma once

// How well the artwork prefetcher foresaw what the spotlight needed; written into its trace lines.
#include "core/services/perf_trace.h"

struct HomeSpotlightPrefetchStats {
    int requested = 0;
    int alreadyWarm = 0;
    int specWarmed = 0;
    int specFailed = 0;
    int intentWarmed = 0;
    int intentFailed = 0;
    int prepareHot = 0;
    int prepareCold = 0;
    int peakConcurrent = 0;

    double prepareHotRate() const;
    double speculativePerPrepare() const;
    PerfMeta toMeta() const;
};
