/*
 * Registers one callback on the window's frame timings and writes a "SLOW" trace event for each
 * frame that slowFrameMeta reports. That function decides on the frame and builds the event's
 * values, so the rounding and the budgets stay in one place. A frame within budget writes nothing.
 */
#include "core/services/ui_frame_perf_monitor.h"

#include <cmath>

namespace {
bool g_installed = false;

// Whole milliseconds, rounded to the nearest.
qint64 roundedMs(qint64 us)
{
    return std::llround(static_cast<double>(us) / 1000.0);
}
} // namespace

void UiFramePerfMonitor::install(QQuickWindow &window)
{
    if (g_installed || !PerfTrace::enabled())
        return;
    // Set only past the check above: a call made while tracing is off leaves a later call free to
    // install.
    g_installed = true;
    FrameTimings::instance().attach(window);
    FrameTimings::instance().addCallback([](const FrameTiming &timing) {
        if (const std::optional<PerfMeta> meta = slowFrameMeta(timing))
            PerfTrace::event(QStringLiteral("UI"), QStringLiteral("frame"), QStringLiteral("SLOW"), *meta);
    });
    PerfTrace::event(QStringLiteral("UI"), QStringLiteral("frames"), QStringLiteral("MONITOR_INSTALLED"),
                     {{QStringLiteral("buildBudgetMs"), kBuildBudgetMs},
                      {QStringLiteral("rasterBudgetMs"), kRasterBudgetMs},
                      {QStringLiteral("totalBudgetMs"), kTotalBudgetMs},
                      {QStringLiteral("logAll"), false}});
}

std::optional<PerfMeta> UiFramePerfMonitor::slowFrameMeta(const FrameTiming &timing)
{
    const qint64 buildMs = roundedMs(timing.buildUs());
    const qint64 rasterMs = roundedMs(timing.rasterUs());
    // Compares the rounded values: a build of 199,500 us becomes 200 ms, reaches its budget and is
    // reported, while 199,400 us becomes 199 ms.
    if (buildMs < kBuildBudgetMs && rasterMs < kRasterBudgetMs && buildMs + rasterMs < kTotalBudgetMs)
        return std::nullopt;
    return PerfMeta{{QStringLiteral("buildMs"), buildMs},
                    {QStringLiteral("rasterMs"), rasterMs},
                    {QStringLiteral("totalMs"), buildMs + rasterMs},
                    {QStringLiteral("vsyncOverheadMs"), roundedMs(timing.buildStartUs - timing.vsyncStartUs)}};
}
