#pragma once

// The spotlight's latency measures, written as "HOME_SPOTLIGHT" performance trace lines: per
// preparation the split into debounce, overshoot, resolving, warming and finalising, and per commit the
// prefetcher's hit counts.
#include "core/services/perf_trace.h"
#include "core/utils/clock.h"
#include "features/home/spotlight/home_spotlight_prefetch_stats.h"

#include <chrono>
#include <optional>

class HomeSpotlightPrepareTimeline {
public:
    static constexpr std::chrono::milliseconds kMinorOvershoot{100};
    static constexpr std::chrono::milliseconds kSevereOvershoot{300};

    // Traces an overshoot of 100 ms or more.
    HomeSpotlightPrepareTimeline(Clock &clock, std::chrono::milliseconds debounce, std::chrono::milliseconds overshoot);

    // Only the first call of each counts.
    void markDraftReady();
    void markWarmDone();
    PerfMeta toMeta(qint64 totalMs) const;

private:
    Clock &m_clock;
    std::chrono::milliseconds m_debounce;
    std::chrono::milliseconds m_overshoot;
    qint64 m_startedAtMs;
    std::optional<qint64> m_draftReadyAtMs;
    std::optional<qint64> m_warmDoneAtMs;
};

// One backdrop's way from its commit to the screen.
struct HomeSpotlightPaint {
    QString key;
    qint64 focusToCommitMs = 0;
    qint64 commitToImageReadyMs = 0;
    qint64 imageReadyToPaintMs = 0;
    bool hot = false;
    std::optional<bool> resident;
    PerfMeta timelineMeta;
};

namespace HomeSpotlightTelemetry {

void paint(const HomeSpotlightPaint &paint);
void commit(std::optional<bool> resident, bool hot, qint64 focusToCommitMs, const QString &key,
            const HomeSpotlightPrefetchStats &stats, const HomeSpotlightPrepareTimeline *timeline);
void skipped(const QString &key, const QString &reason);
void upgrade(const QString &key);
void summary(const HomeSpotlightPrefetchStats &stats, const PerfMeta &extra = {});

} // namespace HomeSpotlightTelemetry
