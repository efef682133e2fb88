#include "features/home/spotlight/home_spotlight_paint_probe.h"

#include "fake_clock.h"
#include "features/home/spotlight/perf_tracing.h"
#include "log_capture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

const QString kUrl = QStringLiteral("http://img/a.jpg");

} // namespace

TEST(HomeSpotlightPaintProbe, TracesTheWayFromCommitToTheFirstFrameOnce)
{
    const PerfTracing tracing;
    FakeClock clock;
    HomeSpotlightPaintProbe probe(clock);
    const LogCapture log;
    probe.begin(kUrl, 310, QStringLiteral("movie:1"), {{QStringLiteral("debounceMs"), 275}}, true, std::nullopt);
    probe.framePainted();
    EXPECT_FALSE(probe.waitsForFrame());
    clock.advance(40ms);
    probe.imageReady(QStringLiteral("http://img/other.jpg"));
    EXPECT_FALSE(probe.waitsForFrame());
    probe.imageReady(kUrl);
    EXPECT_TRUE(probe.waitsForFrame());
    clock.advance(16ms);
    probe.framePainted();
    probe.framePainted();

    const QStringList lines = log.linesContaining(QStringLiteral("[HOME_SPOTLIGHT][paint]"));
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first().section(u' ', 1),
              QStringLiteral("HOT key=movie:1 focusToCommitMs=310 commitToImageReadyMs=40 imageReadyToPaintMs=16 "
                             "focusToPaintMs=366 resident=na debounceMs=275"));
    EXPECT_EQ(log.linesContaining(QStringLiteral("focusToPaintMs")).size(), lines.size());
}

TEST(HomeSpotlightPaintProbe, ANewerCommitOrACancelEndsTheJourneyAndUnsampledRunsTraceNothing)
{
    FakeClock clock;
    {
        const PerfTracing tracing;
        HomeSpotlightPaintProbe probe(clock);
        const LogCapture log;
        probe.begin(kUrl, 300, QStringLiteral("movie:1"), {}, false, false);
        probe.begin(QStringLiteral("http://img/b.jpg"), 280, QStringLiteral("movie:2"), {}, false, true);
        probe.imageReady(kUrl);
        probe.framePainted();
        probe.imageReady(QStringLiteral("http://img/b.jpg"));
        probe.framePainted();
        const QStringList lines = log.linesContaining(QStringLiteral("[HOME_SPOTLIGHT][paint]"));
        ASSERT_FALSE(lines.isEmpty());
        EXPECT_TRUE(lines.filter(QStringLiteral("movie:1")).isEmpty());
        EXPECT_TRUE(lines.first().contains(QStringLiteral("COLD key=movie:2"))) << lines.first().toStdString();
        EXPECT_TRUE(lines.first().contains(QStringLiteral("resident=yes")));

        probe.begin(kUrl, 300, QStringLiteral("movie:3"), {}, false, false);
        probe.imageReady(kUrl);
        probe.cancel();
        probe.framePainted();
        probe.begin(QStringLiteral("  "), 300, QStringLiteral("movie:4"), {}, false, false);
        EXPECT_FALSE(probe.waitsForFrame());
        EXPECT_TRUE(log.linesContaining(QStringLiteral("movie:3")).isEmpty());
    }
    HomeSpotlightPaintProbe probe(clock);
    probe.begin(kUrl, 300, QStringLiteral("movie:5"), {}, false, false);
    probe.imageReady(kUrl);
    EXPECT_FALSE(probe.waitsForFrame());
}
