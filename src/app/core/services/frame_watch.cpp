/*
 * Collects slow frames while started and answers which of them overlapped a given time span. The
 * callback id doubles as the "running" mark, and stopping keeps the records until the next start
 * clears them. The state has no lock and relies on frames being published on the UI thread.
 */
#include "core/services/frame_watch.h"

#include "core/services/perf_trace.h"
#include "core/utils/clock.h"

#include <algorithm>
#include <deque>

namespace {
std::deque<FrameRecord> g_recent;
std::optional<int> g_callback;

// Whole milliseconds, truncated.
qint64 truncatedMs(qint64 us)
{
    // A phase of 15999 us becomes 15 ms and so stays below the 16 ms limit.
    return us / 1000;
}
} // namespace

QString FrameRecord::toString() const
{
    return QStringLiteral("build=%1ms raster=%2ms").arg(buildMs).arg(rasterMs);
}

void FrameWatch::start()
{
    if (g_callback || !PerfTrace::enabled())
        return;
    g_recent.clear();
    g_callback = FrameTimings::instance().addCallback(&FrameWatch::onFrame);
}

void FrameWatch::stop()
{
    if (g_callback)
        FrameTimings::instance().removeCallback(*g_callback);
    g_callback.reset();
}

void FrameWatch::onFrame(const FrameTiming &timing)
{
    // The frame's own stamps come from a steady clock, so the record takes its time from the trace
    // clock to be comparable with the spans asked for.
    const FrameRecord record{PerfTrace::clock().now(), truncatedMs(timing.buildUs()), truncatedMs(timing.rasterUs()),
                             truncatedMs(timing.totalUs())};
    if (record.buildMs < kSlowPhaseMs && record.rasterMs < kSlowPhaseMs)
        return;
    g_recent.push_back(record);
    while (g_recent.size() > kMaxRecorded)
        g_recent.pop_front();
}

std::vector<FrameRecord> FrameWatch::overlapping(const QDateTime &from, const QDateTime &to)
{
    std::vector<FrameRecord> result;
    for (const FrameRecord &record : g_recent) {
        // A frame is taken to cover the `totalMs` before its report. Reported at 100 ms with a
        // total of 40 it covers 60 to 100, which overlaps a span of 90 to 150; merely touching at
        // an edge does not count.
        if (record.time > from && record.time.addMSecs(-record.totalMs) < to)
            result.push_back(record);
    }
    // Callers may take the first element as the worst build, as the stall report does. Equal
    // builds keep their order of arrival.
    std::stable_sort(result.begin(), result.end(),
                     [](const FrameRecord &a, const FrameRecord &b) { return a.buildMs > b.buildMs; });
    return result;
}
