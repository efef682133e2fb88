#include "features/home/spotlight/home_spotlight_telemetry.h"

#include "fake_clock.h"
#include "features/home/spotlight/home_spotlight.h"
#include "features/home/spotlight/perf_tracing.h"
#include "log_capture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QVariant metaValue(const PerfMeta &meta, const QString &key)
{
    for (const auto &[name, value] : meta)
        if (name == key)
            return value;
    return {};
}

} // namespace

TEST(HomeSpotlightPrepareTimeline, SplitsTheWaitIntoItsPhases)
{
    FakeClock clock;
    HomeSpotlightPrepareTimeline timeline(clock, 275ms, 20ms);
    clock.advance(30ms);
    timeline.markDraftReady();
    clock.advance(50ms);
    timeline.markWarmDone();
    timeline.markWarmDone();
    clock.advance(5ms);
    const PerfMeta meta = timeline.toMeta(400);
    const QList<QPair<const char *, qint64>> expected{{"debounceMs", 275}, {"overshootMs", 20}, {"resolveMs", 30},
                                                      {"warmMs", 50},      {"finalizeMs", 5},   {"unaccountedMs", 20}};
    for (const auto &[key, value] : expected)
        EXPECT_EQ(metaValue(meta, QLatin1String(key)).toLongLong(), value) << key;

    HomeSpotlightPrepareTimeline unmarked(clock, 0ms, 0ms);
    clock.advance(40ms);
    const PerfMeta bare = unmarked.toMeta(40);
    EXPECT_EQ(metaValue(bare, QStringLiteral("resolveMs")).toLongLong(), 0);
    EXPECT_EQ(metaValue(bare, QStringLiteral("warmMs")).toLongLong(), 40);
    EXPECT_EQ(metaValue(bare, QStringLiteral("finalizeMs")).toLongLong(), 0);
}

TEST(HomeSpotlightPrepareTimeline, TracesOvershootsOfAHundredMillisecondsOrMore)
{
    const PerfTracing tracing;
    FakeClock clock;
    const struct {
        std::chrono::milliseconds overshoot;
        const char *word;
    } cases[] = {{99ms, nullptr}, {100ms, "MINOR"}, {299ms, "MINOR"}, {300ms, "SEVERE"}};
    for (const auto &c : cases) {
        const LogCapture log;
        HomeSpotlightPrepareTimeline timeline(clock, 275ms, c.overshoot);
        const QStringList lines = log.linesContaining(QStringLiteral("[overshoot]"));
        if (!c.word) {
            EXPECT_TRUE(lines.isEmpty()) << c.overshoot.count();
            continue;
        }
        ASSERT_FALSE(lines.isEmpty()) << c.overshoot.count();
        EXPECT_TRUE(lines[0].contains(QLatin1String(c.word))) << lines[0].toStdString();
        EXPECT_TRUE(lines[0].contains(QStringLiteral("overshootMs=%1").arg(c.overshoot.count())))
            << lines[0].toStdString();
    }
}

TEST(HomeSpotlightPrefetchStats, RatesAreZeroBeforeAnyPrepareAndTwoDecimalsAfter)
{
    HomeSpotlightPrefetchStats stats;
    EXPECT_EQ(metaValue(stats.toMeta(), QStringLiteral("hotRate")).toString(), QStringLiteral("0.00"));
    EXPECT_EQ(metaValue(stats.toMeta(), QStringLiteral("specPerPrepare")).toString(), QStringLiteral("0.00"));
    stats.prepareHot = 1;
    stats.prepareCold = 2;
    stats.specWarmed = 4;
    stats.specFailed = 1;
    EXPECT_EQ(metaValue(stats.toMeta(), QStringLiteral("hotRate")).toString(), QStringLiteral("0.33"));
    EXPECT_EQ(metaValue(stats.toMeta(), QStringLiteral("specPerPrepare")).toString(), QStringLiteral("1.67"));
}

TEST(HomeSpotlightTelemetry, AHomeThatGoesAwaySummarisesTheSessionWithItsStallsAndMemory)
{
    const PerfTracing tracing;
    FakeClock clock;
    const LogCapture log;
    {
        const HomeSpotlight spotlight(HomeSpotlightServices{
            &clock, HomeSpotlightPrefetcher::create([](QString, HomeWarmLevel, bool) -> QCoro::Task<bool> { co_return true; }),
            nullptr, nullptr, {}, {}});
    }
    const QStringList lines = log.linesContaining(QStringLiteral("[session]"));
    ASSERT_FALSE(lines.isEmpty());
    for (const char *key : {"SUMMARY", "requested=0", "hotRate=0.00", "stallCount=0", "stallWorstMs=0", "imgCount=", "imgKiB=", "rssMiB="})
        EXPECT_TRUE(lines[0].contains(QLatin1String(key))) << key << " in " << lines[0].toStdString();
}
