#include "core/services/perf_trace.h"

#include "qt_message_recorder.h"

#include <gtest/gtest.h>

namespace {
class PerfTraceTest : public ::testing::Test {
protected:
    void TearDown() override { PerfTrace::setEnabled(false); }
    QtMessageRecorder console;
};
} // namespace

TEST(PerfTraceFormat, LineFormat)
{
    EXPECT_EQ(PerfTrace::formatLine("HOME", "load", "END",
                                    {{"elapsedMs", 12}, {"path", QVariant()}, {"cached", true}, {"source", "local"}}),
              "[PERF][HOME][load] END elapsedMs=12 cached=true source=local");
    EXPECT_EQ(PerfTrace::formatLine("UI", "frame", "SLOW", {}), "[PERF][UI][frame] SLOW");
    EXPECT_EQ(PerfTrace::merged({{"elapsedMs", 5}, {"a", 1}}, {{"b", 2}, {"elapsedMs", 9}}),
              PerfMeta({{"elapsedMs", 9}, {"a", 1}, {"b", 2}}));
}

TEST(PerfTraceFormat, OneRunInAHundredIsSampled)
{
    EXPECT_TRUE(PerfTrace::isSampled(0.0, false));
    EXPECT_TRUE(PerfTrace::isSampled(0.0099, false));
    EXPECT_FALSE(PerfTrace::isSampled(0.01, false));
    EXPECT_FALSE(PerfTrace::isSampled(0.75, false));
    EXPECT_TRUE(PerfTrace::isSampled(0.75, true));
}

TEST_F(PerfTraceTest, NothingIsPrintedWithoutTracing)
{
    PerfTrace::setEnabled(false);
    PerfSpan span = PerfTrace::start("HOME", "load");
    span.mark("hydrated");
    span.end();
    span.end();
    span.fail("late");
    PerfTrace::event("SYNC", "LOGIN", "REPORT");
    EXPECT_TRUE(console.lines().isEmpty());
}

TEST_F(PerfTraceTest, ASpanPrintsStartMarksAndEndsOnce)
{
    PerfTrace::setEnabled(true);
    PerfSpan span = PerfTrace::start("STARTUP", "MAIN", {{"mode", "desktop"}});
    span.mark("bindings", {{"items", 3}, {"skipped", QVariant()}});
    span.end({{"elapsedMs", 42}, {"ok", true}});
    span.end();
    span.fail("late");
    span.mark("after");

    const QStringList lines = console.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "[PERF][STARTUP][MAIN] START session=" + PerfTrace::sessionId() + " mode=desktop");
    EXPECT_TRUE(lines[1].startsWith("[PERF][STARTUP][MAIN] bindings elapsedMs="));
    EXPECT_TRUE(lines[1].endsWith(" items=3"));
    EXPECT_EQ(lines[2], "[PERF][STARTUP][MAIN] END elapsedMs=42 ok=true");
}

TEST_F(PerfTraceTest, AFailedSpanPrintsTheErrorAndNothingAfter)
{
    PerfTrace::setEnabled(true);
    PerfSpan span = PerfTrace::start("CATALOG", "page");
    console.clear();
    span.fail(std::make_exception_ptr(std::runtime_error("disk full")), {{"page", 2}});
    span.end();

    const QStringList lines = console.lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("[PERF][CATALOG][page] FAIL elapsedMs="));
    EXPECT_TRUE(lines[0].endsWith(" error=disk full page=2"));
}
