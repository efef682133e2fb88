#include "core/services/frame_watch.h"
#include "core/services/isolate_heartbeat.h"
#include "core/services/perf_trace.h"
#include "core/services/sync_work.h"
#include "core/services/ui_frame_perf_monitor.h"

#include "fake_clock.h"
#include "qt_message_recorder.h"

#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
// Each test runs on its own day, so phases and frames recorded by another test never overlap its windows.
class PerfMonitorsTest : public ::testing::Test {
protected:
    explicit PerfMonitorsTest(int day)
        : clock(QDateTime(QDate(2026, 3, day), QTime(9, 0)))
    {
    }
    void SetUp() override
    {
        PerfTrace::useClock(clock);
        PerfTrace::setEnabled(true);
    }
    void TearDown() override
    {
        IsolateHeartbeat::stop();
        FrameWatch::stop();
        PerfTrace::setEnabled(false);
        PerfTrace::useClock(Clock::system());
    }

    FakeClock clock;
    QtMessageRecorder console;
};

class SyncWorkTest : public PerfMonitorsTest {
protected:
    SyncWorkTest()
        : PerfMonitorsTest(1)
    {
    }
};
class FrameWatchTest : public PerfMonitorsTest {
protected:
    FrameWatchTest()
        : PerfMonitorsTest(2)
    {
    }
};
class HeartbeatTest : public PerfMonitorsTest {
protected:
    HeartbeatTest()
        : PerfMonitorsTest(3)
    {
    }

    QString tickAfter(std::chrono::milliseconds delay)
    {
        console.clear();
        clock.advance(delay);
        IsolateHeartbeat::tick();
        return console.lines().isEmpty() ? QString() : console.lines().front();
    }
};

FrameTiming frame(double buildMs, double rasterMs, double vsyncOverheadMs = 0)
{
    FrameTiming timing;
    timing.vsyncStartUs = 1'000'000;
    timing.buildStartUs = timing.vsyncStartUs + qint64(vsyncOverheadMs * 1000);
    timing.buildFinishUs = timing.buildStartUs + qint64(buildMs * 1000);
    timing.rasterStartUs = timing.buildFinishUs;
    timing.rasterFinishUs = timing.rasterStartUs + qint64(rasterMs * 1000);
    return timing;
}
} // namespace

TEST_F(SyncWorkTest, RecordsPhasesOfEightMillisecondsOrMore)
{
    const QDateTime from = clock.now();
    EXPECT_EQ(SyncWork::measure("HOME/snapshot_decode",
                                [&] {
                                    clock.advance(7ms);
                                    return 1;
                                }),
              1);
    SyncWork::measure(
        "CATALOG/page_parse", [&] { clock.advance(8ms); }, 30);
    EXPECT_THROW(SyncWork::measure("HOME/snapshot_encode",
                                   [&] {
                                       clock.advance(20ms);
                                       throw std::runtime_error("x");
                                   }),
                 std::runtime_error);

    const std::vector<SyncWorkPhase> phases = SyncWork::overlapping(from, clock.now());
    ASSERT_EQ(phases.size(), 2u);
    EXPECT_EQ(phases[0].toString(), "HOME/snapshot_encode 20ms");
    EXPECT_EQ(phases[1].toString(), "CATALOG/page_parse 8ms items=30");
    // A phase that ends where the window starts does not overlap it.
    EXPECT_TRUE(SyncWork::overlapping(clock.now(), clock.now().addSecs(1)).empty());

    PerfTrace::setEnabled(false);
    const QDateTime untraced = clock.now();
    SyncWork::measure("CATALOG/list_parse", [&] { clock.advance(50ms); });
    EXPECT_TRUE(SyncWork::overlapping(untraced, clock.now()).empty());
}

TEST_F(FrameWatchTest, KeepsSlowFramesWhileStarted)
{
    FrameWatch::start();
    FrameTimings::instance().publish(frame(15.9, 15.9));
    clock.advance(100ms);
    FrameTimings::instance().publish(frame(16, 2));
    clock.advance(100ms);
    FrameTimings::instance().publish(frame(30, 40, 5));
    FrameWatch::stop();
    clock.advance(100ms);
    FrameTimings::instance().publish(frame(90, 90));

    const std::vector<FrameRecord> frames = FrameWatch::overlapping(clock.now().addSecs(-10), clock.now());
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].toString(), "build=30ms raster=40ms");
    EXPECT_EQ(frames[0].totalMs, 75);
    EXPECT_EQ(frames[1].toString(), "build=16ms raster=2ms");
    // A frame overlaps a window that starts before it was reported and ends after it began.
    EXPECT_EQ(FrameWatch::overlapping(clock.now().addMSecs(-150), clock.now().addMSecs(-170)).size(), 1u);
}

TEST(UiFramePerfMonitor, SlowFramesByRoundedBudget)
{
    EXPECT_FALSE(UiFramePerfMonitor::slowFrameMeta(frame(199.4, 199.4)));
    EXPECT_FALSE(UiFramePerfMonitor::slowFrameMeta(frame(15, 15)));
    const auto rounded = UiFramePerfMonitor::slowFrameMeta(frame(199.6, 10, 3.5));
    ASSERT_TRUE(rounded);
    EXPECT_EQ(PerfTrace::formatLine("UI", "frame", "SLOW", *rounded),
              "[PERF][UI][frame] SLOW buildMs=200 rasterMs=10 totalMs=210 vsyncOverheadMs=4");
    EXPECT_TRUE(UiFramePerfMonitor::slowFrameMeta(frame(150, 250)));
}

TEST_F(FrameWatchTest, TheSlowFrameReporterIsInstalledOnce)
{
    QQuickWindow window;
    UiFramePerfMonitor::install(window);
    UiFramePerfMonitor::install(window);
    FrameTimings::instance().publish(frame(150, 250));
    FrameTimings::instance().publish(frame(10, 10));
    EXPECT_EQ(
        console.lines(),
        QStringList({"[PERF][UI][frames] MONITOR_INSTALLED buildBudgetMs=200 rasterBudgetMs=200 totalBudgetMs=400 "
                     "logAll=false",
                     "[PERF][UI][frame] SLOW buildMs=150 rasterMs=250 totalMs=400 vsyncOverheadMs=0"}));
}

TEST_F(HeartbeatTest, StallThresholdsAndBlame)
{
    IsolateHeartbeat::resetCounters();
    IsolateHeartbeat::start();
    EXPECT_TRUE(tickAfter(50ms + 79ms).isEmpty());

    // The late tick restarted the beat from now: the next expected tick is 50 ms later.
    SyncWork::measure("CATALOG/page_parse", [&] { clock.advance(60ms); });
    const QString minor = tickAfter(70ms);
    EXPECT_TRUE(minor.startsWith("[PERF][ISOLATE][stall] MINOR latenessMs=80 startedMsAgo=80 rssMiB="));
    EXPECT_TRUE(minor.contains(" syncMs=60 blame=CATALOG/page_parse 60ms worstBuildMs=0 frames=none"));
    EXPECT_FALSE(minor.contains("imgCount"));

    IsolateHeartbeat::setImageCacheProbe([] { return std::optional<ImageCacheFigures>({12, 3 * 1024 * 1024}); });
    const QString severe = tickAfter(50ms + 300ms);
    EXPECT_TRUE(severe.startsWith("[PERF][ISOLATE][stall] SEVERE latenessMs=300"));
    EXPECT_TRUE(severe.contains("blame=none"));
    EXPECT_TRUE(severe.endsWith(" imgCount=12 imgKiB=3072"));
    IsolateHeartbeat::setImageCacheProbe({});

    EXPECT_EQ(IsolateHeartbeat::summary(),
              QVariantMap({{"stallCount", 2}, {"stallWorstMs", 300}, {"stallTotalMs", 380}}));
}

TEST_F(HeartbeatTest, SummaryCountsEachBlockOnce)
{
    IsolateHeartbeat::resetCounters();
    IsolateHeartbeat::start();
    for (const auto lateness : {100ms, 250ms, 90ms})
        tickAfter(50ms + lateness);
    EXPECT_TRUE(tickAfter(50ms).isEmpty());
    EXPECT_EQ(IsolateHeartbeat::summary(),
              QVariantMap({{"stallCount", 3}, {"stallWorstMs", 250}, {"stallTotalMs", 440}}));

    IsolateHeartbeat::stop();
    EXPECT_EQ(IsolateHeartbeat::summary().value("stallCount"), 3);
    PerfTrace::setEnabled(false);
    IsolateHeartbeat::resetCounters();
    IsolateHeartbeat::start();
    EXPECT_TRUE(tickAfter(50ms + 500ms).isEmpty());
}

TEST(FrameTimings, AWindowReportsItsFrames)
{
    QQuickWindow window;
    window.resize(64, 64);
    FrameTimings::instance().attach(window);
    FrameTimings::instance().attach(window);
    std::vector<FrameTiming> frames;
    const int id = FrameTimings::instance().addCallback([&](const FrameTiming &timing) { frames.push_back(timing); });
    window.show();
    window.update();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frames.empty(); }, 10000));
    FrameTimings::instance().removeCallback(id);
    ASSERT_FALSE(frames.empty());
    const FrameTiming &first = frames.front();
    EXPECT_LE(first.vsyncStartUs, first.buildStartUs);
    EXPECT_LE(first.buildStartUs, first.buildFinishUs);
    EXPECT_LE(first.rasterStartUs, first.rasterFinishUs);
    EXPECT_GE(first.totalUs(), first.rasterUs());
}
