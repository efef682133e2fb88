/*
 * Derives two rates from the raw counters and lists them beside the counters as trace metadata,
 * computed anew at each call.
 */
#include "features/home/spotlight/home_spotlight_prefetch_stats.h"

namespace {

double ratio(int count, int total)
{
    // Before the first prepare the total is 0 and the rate is reported as 0.0. The casts keep the
    // fraction: 3 of 4 gives 0.75.
    return total == 0 ? 0.0 : double(count) / double(total);
}

} // namespace

double HomeSpotlightPrefetchStats::prepareHotRate() const
{
    return ratio(prepareHot, prepareHot + prepareCold);
}

double HomeSpotlightPrefetchStats::speculativePerPrepare() const
{
    // Failed warms count too, and the value may pass 1: 6 warmed and 2 failed over 4 prepares give
    // 2.00.
    return ratio(specWarmed + specFailed, prepareHot + prepareCold);
}

PerfMeta HomeSpotlightPrefetchStats::toMeta() const
{
    return {
        {QStringLiteral("requested"), requested},
        {QStringLiteral("alreadyWarm"), alreadyWarm},
        {QStringLiteral("specWarmed"), specWarmed},
        {QStringLiteral("specFailed"), specFailed},
        {QStringLiteral("intentWarmed"), intentWarmed},
        {QStringLiteral("intentFailed"), intentFailed},
        {QStringLiteral("prepareHot"), prepareHot},
        {QStringLiteral("prepareCold"), prepareCold},
        {QStringLiteral("hotRate"), QString::number(prepareHotRate(), 'f', 2)},
        {QStringLiteral("specPerPrepare"), QString::number(speculativePerPrepare(), 'f', 2)},
        {QStringLiteral("peakConcurrent"), peakConcurrent},
    };
}
