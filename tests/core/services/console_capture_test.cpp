#include "core/services/console_capture.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"
#include "core/services/perf_trace.h"

#include <QtDebug>

#include <gtest/gtest.h>

namespace {
// Tracing decides whether debug lines are captured; every test leaves it off again.
class ConsoleCaptureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DiagnosticsLogger::install();
        PerfTrace::setEnabled(false);
        diagnostics().clear();
    }
    void TearDown() override { PerfTrace::setEnabled(false); }

    static std::vector<LogEntry> entries() { return diagnostics().entries(); }
};
} // namespace

TEST(ConsoleCaptureTables, LevelFirstRowWins)
{
    const std::vector<std::pair<QString, LogLevel>> cases{
        {"[PERF][SYNC][LOGIN] END ERROR=X", LogLevel::debug},
        {"PERF SPAN FAILED", LogLevel::debug},
        {"[XTREAM] TIMEOUT THEN FAILED", LogLevel::error},
        {"UNCAUGHT EXCEPTION", LogLevel::error},
        {"FATAL: NO DISK", LogLevel::error},
        {"[DB] WARN SLOW QUERY", LogLevel::warning},
        {"REQUEST TIMEOUT", LogLevel::warning},
        {"DEBUG DUMP", LogLevel::debug},
        {"TRACE ON", LogLevel::debug},
        {"[HOME] READY", LogLevel::info},
    };
    for (const auto &[line, level] : cases) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(ConsoleCapture::levelOf(line), level);
    }
}

TEST(ConsoleCaptureTables, CategoryFirstRowWins)
{
    const std::vector<std::pair<QString, QString>> cases{
        {"[PLAYER] SYNC LOST", "PLAYER"}, {"[MPV] CACHE FULL", "PLAYER"},
        {"LIBMPV: VO=NULL", "PLAYER"},    {"[SYNCMANAGER] EPG PUSH", "SYNC"},
        {"SYNCHRONISATION DONE", "SYNC"}, {"[EPG] TMDB MATCH", "EPG"},
        {"[TMDB] 404", "TMDB"},           {"[DB] HTTP CACHE", "DATABASE"},
        {"SQLITE_BUSY", "DATABASE"},      {"[NETWORK] DOWN", "NETWORK"},
        {"HTTP 503", "NETWORK"},          {"QNETWORKREPLY: SSL", "NETWORK"},
        {"SOCKET CLOSED", "NETWORK"},     {"[UI] FOCUS", "UI"},
        {"[HOME] READY", "GENERAL"},
    };
    for (const auto &[line, category] : cases) {
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(ConsoleCapture::categoryOf(line), category);
    }
}

TEST_F(ConsoleCaptureTest, QtMessagesAreCapturedWithTheirLevelAndCategory)
{
    qInfo("  [EPG] loaded 12 channels  ");
    qWarning("[Xtream] request timeout, then FAILED");
    qInfo("   ");
    const std::vector<LogEntry> captured = entries();
    ASSERT_EQ(captured.size(), 2u);
    EXPECT_EQ(captured[0].message, "[EPG] loaded 12 channels");
    EXPECT_EQ(captured[0].category, "EPG");
    EXPECT_EQ(captured[0].level, LogLevel::info);
    EXPECT_EQ(captured[1].level, LogLevel::error);
    EXPECT_FALSE(captured[1].details.has_value());
}

TEST_F(ConsoleCaptureTest, DebugLinesAreCapturedOnlyInTracedRuns)
{
    qDebug("[PERF][SYNC][login] START session=1");
    qInfo("DEBUG cache dump");
    EXPECT_TRUE(entries().empty());

    PerfTrace::setEnabled(true);
    qDebug("[PERF][SYNC][login] START session=1");
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].level, LogLevel::debug);
    EXPECT_EQ(entries()[0].category, "SYNC");
}

TEST_F(ConsoleCaptureTest, ConsoleOutputIsRedactedAndPrintedOnce)
{
    ::testing::internal::CaptureStderr();
    qWarning("[Auth] refresh failed password=hunter2");
    qDebug("[Player] debug open http://portal.tv/live/bob/secret/1.ts");
    DiagnosticsLogger::developerLog("AppError", "token=abc");
    DiagnosticsLogger::developerLog("DB", "[DB] Migration v30");
    const QString printed = QString::fromStdString(::testing::internal::GetCapturedStderr());

    EXPECT_FALSE(printed.contains("hunter2"));
    EXPECT_FALSE(printed.contains("secret"));
    EXPECT_FALSE(printed.contains("abc"));
    EXPECT_EQ(printed.count("[Auth] refresh failed password=<redacted>"), 1);
    EXPECT_TRUE(printed.contains("[Player] debug open http://portal.tv/<redacted>.ts"));
    EXPECT_TRUE(printed.contains("[AppError] token=<redacted>"));
    EXPECT_TRUE(printed.contains("[DB] Migration v30"));
    EXPECT_FALSE(printed.contains("[DB] [DB]"));
    // Only the warning was captured: the debug line (no tracing) and the developer line were not.
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_TRUE(printed.contains(entries()[0].toString()));
}
