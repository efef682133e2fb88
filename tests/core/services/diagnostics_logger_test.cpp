#include "core/errors/app_exception.h"
#include "core/errors/http_client_error.h"
#include "core/services/crash_reporting_service.h"
#include "core/services/diagnostics_logger.h"
#include "core/services/diagnostics_service.h"

#include "task_wait.h"

#include <QCoro/QCoroTimer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace {
struct CrashReport {
    QString typeName;
    bool fatal;
};

class DiagnosticsLoggerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        diagnostics().clear();
        CrashReportingService::instance().setBackend(
            [this](const ErrorDescription &error, const std::optional<QString> &, bool fatal) {
                reports.push_back({error.typeName, fatal});
            });
    }
    void TearDown() override { CrashReportingService::instance().setBackend({}); }

    static std::vector<LogEntry> entries() { return diagnostics().entries(); }

    std::vector<CrashReport> reports;
};

FrameworkError frameworkError(const QString &text, std::optional<QString> context = std::nullopt)
{
    return {ErrorDescription("QQmlError", text), text, std::move(context), std::nullopt, false, {}};
}
} // namespace

TEST_F(DiagnosticsLoggerTest, FrameworkErrorsAreLoggedAndImageFailuresAreNotReported)
{
    DiagnosticsLogger::reportFrameworkError(frameworkError("TypeError: x is undefined", "Main.qml:12:3"));
    DiagnosticsLogger::reportFrameworkError(frameworkError("HTTP 404", "while resolving an image"));
    DiagnosticsLogger::reportFrameworkError(frameworkError("Cannot open: http://cdn.tv/p/poster.JPG?w=300."));
    DiagnosticsLogger::reportFrameworkError(frameworkError("Connection refused by host"));

    const std::vector<LogEntry> logged = entries();
    ASSERT_EQ(logged.size(), 4u);
    EXPECT_EQ(logged[0].category, "UI");
    EXPECT_EQ(logged[0].details, "Main.qml:12:3");
    EXPECT_EQ(logged[1].category, "UI");
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[0].fatal);
    EXPECT_FALSE(reports[1].fatal);
}

TEST_F(DiagnosticsLoggerTest, TheFrameworkPresentationIsNotCapturedAgain)
{
    DiagnosticsLogger::install();
    FrameworkError error = frameworkError("ReferenceError: foo is not defined");
    error.present = [] { qWarning("ERROR presented by the framework"); };
    DiagnosticsLogger::reportFrameworkError(error);
    ASSERT_EQ(entries().size(), 1u);

    error.present = [] { throw std::runtime_error("presentation broke"); };
    DiagnosticsLogger::reportFrameworkError(error);
    // After a failing presentation the capture works again.
    qWarning("WARNING after");
    EXPECT_EQ(entries().back().message, "WARNING after");
}

TEST_F(DiagnosticsLoggerTest, QmlEngineErrorsBecomeFrameworkErrors)
{
    QQmlEngine engine;
    DiagnosticsLogger::watchQmlEngine(engine);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nItem {\n"
                      "  Image { source: 'file:///nonexistent/poster.png' }\n"
                      "  Component.onCompleted: missingFunction()\n}\n",
                      QUrl("qrc:/test/Broken.qml"));
    std::unique_ptr<QObject> item(component.create());
    ASSERT_TRUE(item);

    const std::vector<LogEntry> logged = entries();
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_TRUE(logged[0].message.contains("Image: Cannot open"));
    EXPECT_TRUE(logged[1].message.contains("missingFunction"));
    EXPECT_EQ(logged[1].details, "qrc:/test/Broken.qml:4");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].fatal);
}

TEST_F(DiagnosticsLoggerTest, RunZonedLogsWhatEscapesThePlainBody)
{
    bool ran = false;
    DiagnosticsLogger::runZoned([&] {
        ran = true;
        throw AppException("password=hunter2 rejected");
    });
    EXPECT_TRUE(ran);
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].category, "GENERAL");
    EXPECT_EQ(entries()[0].message, "Uncaught zone error");
    EXPECT_EQ(entries()[0].details, "AppException: password=<redacted> rejected");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].fatal);
}

TEST_F(DiagnosticsLoggerTest, RunZonedLogsWhatEscapesACoroutineAfterItSuspends)
{
    waitFor(DiagnosticsLogger::runZoned([]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw HttpClientError(HttpClientErrorType::connectionError, QUrl("http://portal.tv/get.php?password=x"));
    }));
    ASSERT_EQ(entries().size(), 1u);
    EXPECT_EQ(entries()[0].error->typeName(), "HttpClientError");
    EXPECT_FALSE(entries()[0].details->contains("password=x"));
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].fatal);

    // A failed image download is logged but not reported.
    waitFor(DiagnosticsLogger::runZoned([]() -> QCoro::Task<> {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        throw HttpClientError(HttpClientErrorType::badResponse, QUrl("http://cdn.tv/w500/poster.webp"), 404);
    }));
    EXPECT_EQ(entries().size(), 2u);
    EXPECT_EQ(reports.size(), 1u);
}

TEST(DiagnosticsErrorClassifier, ImageAndNetworkRules)
{
    EXPECT_TRUE(DiagnosticsErrorClassifier::messageContainsImagePath("failed (\"https://x.tv/a/b.png#frag\"),"));
    EXPECT_TRUE(DiagnosticsErrorClassifier::messageContainsImagePath("logo.SVG; retry"));
    EXPECT_FALSE(DiagnosticsErrorClassifier::messageContainsImagePath("stream.ts?img=a.png"));
    EXPECT_TRUE(DiagnosticsErrorClassifier::isImageLoadingError(frameworkError("x", "Image precache step")));
    EXPECT_FALSE(DiagnosticsErrorClassifier::isImageLoadingError(frameworkError("x", "image widget built")));
    EXPECT_TRUE(DiagnosticsErrorClassifier::isNetworkError(nullptr, "Failed host lookup: 'x.tv'"));
    EXPECT_TRUE(DiagnosticsErrorClassifier::isNetworkError(std::make_exception_ptr(NetworkException("x", "TIMEOUT")),
                                                           "no words"));
    EXPECT_FALSE(DiagnosticsErrorClassifier::isNetworkError(std::make_exception_ptr(AppException("x")), "plain"));
}
