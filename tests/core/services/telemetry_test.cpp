/*
 * Exercises startup timing, sync login counting and analytics initialization through the reports
 * they return and the log lines they produce. The startup tests move a fake clock by hand, so each
 * expected duration is an exact sum of the advances. The login counter and the analytics service
 * are process-wide singletons, so their tests compare against the state they find instead of
 * assuming a fresh start.
 */
#include "core/services/analytics_service.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"
#include "core/services/startup_telemetry.h"
#include "core/services/sync_telemetry.h"

#include "fake_clock.h"
#include "qt_message_recorder.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {
// Tracing is a static switch that outlives the fixture, so TearDown turns it off again to keep it
// from leaking into later tests.
class TelemetryTest : public ::testing::Test {
protected:
    void SetUp() override { PerfTrace::setEnabled(true); }
    void TearDown() override { PerfTrace::setEnabled(false); }

    // Must stay declared before startup, which is constructed from it; members initialize in
    // declaration order.
    FakeClock clock;
    StartupTelemetry startup{clock};
    QtMessageRecorder console;
};
} // namespace

TEST_F(TelemetryTest, StartupReportsOnceFromTheStartOfMain)
{
    // Without a main start there is nothing to measure from, so this mark yields no report and
    // does not use up the single one. The frame mark that follows is ignored too.
    EXPECT_FALSE(startup.markReady("early", true, true));
    startup.markFirstFrame();
    clock.advance(1s);
    startup.markMainStart();
    clock.advance(120ms);
    startup.markFirstFrame();
    // A repeated main start must not move the origin: the total is 120 + 380 = 500 ms, where a
    // restart would give 380.
    startup.markMainStart();
    clock.advance(380ms);
    // Only the first frame after the main start counts, so firstFrameMs stays 120 and does not
    // become 500.
    startup.markFirstFrame();

    const std::optional<StartupReadyReport> report = startup.markReady("local_catalog", true, false);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->startupReadyMs, 500);
    EXPECT_EQ(report->firstFrameMs, 120);
    EXPECT_EQ(console.lines(), QStringList({"[PERF][STARTUP][READY] REACHED startupReadyMs=500 firstFrameMs=120 "
                                            "path=local_catalog profileAvailable=true sourceAvailable=false"}));

    startup.markFirstFrame();
    EXPECT_FALSE(startup.markReady("again", true, true));
    EXPECT_EQ(console.lines().size(), 1);
}

TEST_F(TelemetryTest, AReadyMarkBeforeTheFirstFrameHasNoFrameTime)
{
    startup.markMainStart();
    clock.advance(40ms);
    const std::optional<StartupReadyReport> report = startup.markReady("offline", false, false);
    ASSERT_TRUE(report);
    // The missing frame time is an empty optional, not zero, and the log line drops the
    // firstFrameMs field altogether.
    EXPECT_FALSE(report->firstFrameMs);
    EXPECT_EQ(
        console.lines().value(0),
        "[PERF][STARTUP][READY] REACHED startupReadyMs=40 path=offline profileAvailable=false sourceAvailable=false");
}

TEST_F(TelemetryTest, SyncLoginsAreCountedAndReported)
{
    // The count carries over from earlier logins in the same process, so every expectation is
    // relative to this first value.
    const int first = SyncTelemetry::instance().recordLoginInvocation();
    EXPECT_EQ(SyncTelemetry::instance().recordLoginInvocation(), first + 1);
    const SyncLoginReport report = SyncTelemetry::instance().recordLoginResult(1500, true, false, true, "sign_in");
    // Recording a result reports the current count without raising it.
    EXPECT_EQ(report.loginCount, first + 1);
    EXPECT_EQ(console.lines(),
              QStringList({QStringLiteral("[PERF][SYNC][LOGIN] REPORT durationMs=1500 loginCount=%1 trigger=sign_in "
                                          "changed=true cloudSync=false ok=true")
                               .arg(first + 1)}));
}

TEST(AnalyticsService, InitializeLogsOnce)
{
    // Fetches the entries anew on each call, so the same lambda can count before and after the
    // second initialize.
    const auto disabledLines = [] {
        const std::vector<LogEntry> entries = diagnostics().entries();
        return std::count_if(entries.begin(), entries.end(), [](const LogEntry &entry) {
            return entry.message == "Analytics disabled on this platform/config" && entry.category == "GENERAL";
        });
    };
    diagnostics().clear();
    // If something in this process initialized the service earlier, its line was just cleared and
    // none may follow; otherwise exactly one is expected.
    const bool wasInitialized = AnalyticsService::instance().isInitialized();
    AnalyticsService::instance().initialize();
    EXPECT_EQ(disabledLines(), wasInitialized ? 0 : 1);
    AnalyticsService::instance().initialize();
    EXPECT_EQ(disabledLines(), wasInitialized ? 0 : 1);
    EXPECT_TRUE(AnalyticsService::instance().isInitialized());
}
