#pragma once

// Counters of the automatic matching and the background scans; they only rise.
struct TmdbScanMetrics {
    int requested = 0;
    int skippedNegativeCache = 0;
    int cancelledBatches = 0;
    int staleWritesSuppressed = 0;
    int maxObservedPageSize = 0;
    int pagesLoaded = 0;
};
