#include "core/errors/app_exception.h"
#include "core/services/diagnostics_service.h"

#include "fake_clock.h"

#include <QJsonObject>

#include <gtest/gtest.h>

namespace {
class DiagnosticsServiceTest : public ::testing::Test {
protected:
    FakeClock clock{QDateTime(QDate(2026, 1, 15), QTime(12, 30, 5, 42))};
    DiagnosticsService service{clock};

    LogEntry last() const { return service.entries().back(); }
};
} // namespace

TEST_F(DiagnosticsServiceTest, KeepsTheNewestThousandEntries)
{
    for (int i = 0; i < 1001; ++i)
        service.info("GENERAL", QString::number(i));
    const std::vector<LogEntry> entries = service.entries();
    ASSERT_EQ(entries.size(), 1000u);
    EXPECT_EQ(entries.front().message, "1");
    EXPECT_EQ(entries.back().message, "1000");

    service.clear();
    EXPECT_TRUE(service.entries().empty());
}

TEST_F(DiagnosticsServiceTest, WarningAndErrorDetailsRules)
{
    const AppException failure("boom");
    struct Case {
        const char *name;
        std::function<void()> write;
        std::optional<QString> details;
    };
    const std::vector<Case> cases{
        {"warning without details or error", [&] { service.warning("UI", "w"); }, std::nullopt},
        {"warning with details only", [&] { service.warning("UI", "w", "d"); }, "d"},
        {"warning with error only", [&] { service.warning("UI", "w", std::nullopt, failure); }, "AppException: boom"},
        {"warning with both", [&] { service.warning("UI", "w", "d", failure); }, "d\nAppException: boom"},
        {"error with neither", [&] { service.error("UI", "e"); }, std::nullopt},
        {"error with error only", [&] { service.error("UI", "e", std::nullopt, failure); }, "AppException: boom"},
        {"error with both keeps the details", [&] { service.error("UI", "e", "d", failure); }, "d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        EXPECT_EQ(last().details, c.details);
    }
    EXPECT_EQ(last().error->typeName(), "AppException");
    EXPECT_EQ(last().level, LogLevel::error);
}

TEST_F(DiagnosticsServiceTest, EverythingStoredOrPrintedIsRedacted)
{
    ::testing::internal::CaptureStderr();
    service.error("SYNC", "[Sync] login token=abc failed", "Bearer xyz", AppException("password=hunter2"),
                  "at /home/alice/app/main.cpp:12");
    const LogEntry entry = last();
    EXPECT_EQ(entry.message, "[Sync] login token=<redacted> failed");
    EXPECT_EQ(entry.details, "Bearer <redacted>");
    EXPECT_EQ(entry.error->text(), "AppException: password=<redacted>");
    EXPECT_EQ(entry.stackTrace, "at <local-path>");
    EXPECT_EQ(QString::fromStdString(::testing::internal::GetCapturedStderr()), entry.toString() + "\n");
}

TEST_F(DiagnosticsServiceTest, ListenersSeeEveryEntryInOrder)
{
    QStringList seen;
    const int first = service.addListener([&](const LogEntry &entry) { seen << "a:" + entry.message; });
    service.addListener([&](const LogEntry &entry) { seen << "b:" + entry.message; });
    service.debug("GENERAL", "one");
    service.removeListener(first);
    service.logSync("two");
    EXPECT_EQ(seen, QStringList({"a:one", "b:one", "b:two"}));
    EXPECT_EQ(last().category, "SYNC");
    EXPECT_EQ(last().level, LogLevel::info);
}

TEST_F(DiagnosticsServiceTest, LogSyncErrorAttachesTheError)
{
    service.logSyncError("[Sync] push failed", AppException("offline"));
    EXPECT_EQ(last().category, "SYNC");
    EXPECT_EQ(last().level, LogLevel::error);
    EXPECT_EQ(last().details, "AppException: offline");
    EXPECT_FALSE(last().stackTrace.has_value());
}

TEST_F(DiagnosticsServiceTest, TextAndJsonForms)
{
    service.warning("PLAYER", "[Player] stalled", "buffer empty", AppException("late"), "frame 1");
    const LogEntry entry = last();
    // The message already carries its tag, which is then printed once.
    EXPECT_EQ(entry.toString(), "[2026-01-15T12:30:05.042] [WARNING] [Player] stalled\n"
                                "  Details: buffer empty\nAppException: late\n  Stack: frame 1");
    const QJsonObject json = entry.toJson();
    EXPECT_EQ(json.value("timestamp").toString(), "2026-01-15T12:30:05.042");
    EXPECT_EQ(json.value("level").toString(), "warning");
    EXPECT_EQ(json.value("category").toString(), "PLAYER");
    EXPECT_EQ(json.value("stackTrace").toString(), "frame 1");
    EXPECT_EQ(json.value("errorType").toString(), "AppException");

    service.info("UI", "plain");
    EXPECT_EQ(last().toString(), "[2026-01-15T12:30:05.042] [INFO] [UI] plain");
    EXPECT_EQ(last().toJson().keys(), QStringList({"category", "level", "message", "timestamp"}));
}
