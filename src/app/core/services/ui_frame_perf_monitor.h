#pragma once

// Reports very slow frames at once, for the whole of a sampled run.
#include "core/services/frame_timings.h"
#include "core/services/perf_trace.h"

#include <optional>

class QQuickWindow;

class UiFramePerfMonitor {
public:
    static constexpr qint64 kBuildBudgetMs = 200;
    static constexpr qint64 kRasterBudgetMs = 200;
    static constexpr qint64 kTotalBudgetMs = 400;

    // Once per process, and only in a sampled run.
    static void install(QQuickWindow &window);
    // The meta of a "SLOW" line, or nothing when the frame kept within budget.
    static std::optional<PerfMeta> slowFrameMeta(const FrameTiming &timing);
};
