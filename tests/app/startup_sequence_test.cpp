/*
 * Runs StartupSequence with recorded steps in place of the real ones and checks the order of
 * calls, the trace marks and the way errors end on the failure view. Recorder supplies the steps
 * and notes each call, while TraceLines listens to the diagnostics log for the marks of one span.
 * Single tests swap one step for a throwing one. The last test takes the production steps of
 * AppRoot and looks at the items in a window. Tests that read marks switch PerfTrace on first and
 * off again at the end, as that setting is shared by the process.
 */
#include "app/app_root.h"
#include "app/startup_sequence.h"
#include "core/services/diagnostics_service.h"
#include "core/services/log_entry.h"
#include "core/services/perf_trace.h"

#include "task_wait.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The shape that passes the key check: the prefix followed by 64 characters, 69 in all.
const QString kValidKey = QStringLiteral("orvik") + QString(64, 'a');

// The steps it hands out hold a pointer to it, so a recorder must stay in place and outlive the
// sequence that runs them.
struct Recorder {
    QStringList calls;
    QString failureText;
    StartupFailureCause failureCause = StartupFailureCause::other;
    std::function<void()> firstFrame;

    // The members are filled by position, so the entries must keep the order of the fields in
    // StartupSteps. The first launch step answers true, which is why the tests expect the root
    // view with the tutorial.
    StartupSteps steps(QString key = kValidKey)
    {
        return {
            [this] { calls << "bindings"; },
            [key] { return key; },
            [this] { calls << "media"; },
            [this]() -> QCoro::Task<> {
                calls << "dependencies";
                co_return;
            },
            [this]() -> QCoro::Task<bool> {
                calls << "first launch";
                co_return true;
            },
            [this] { calls << "migration"; },
            [this](bool showTutorial) { calls << (showTutorial ? "root with tutorial" : "root"); },
            [this](const StartupFailureReport &report) {
                calls << "failure";
                failureText = report.errorText;
                failureCause = report.cause;
            },
            [this](std::function<void()> callback) { firstFrame = std::move(callback); },
            [this] { calls << "background"; },
        };
    }
};

// Collects the trace lines of one span while it lives.
class TraceLines {
public:
    // Listens from here until the destructor. The listener writes into this object, so it has to
    // be removed before the object goes away.
    explicit TraceLines(QString prefix) : m_prefix(std::move(prefix))
    {
        m_id = diagnostics().addListener([this](const LogEntry &entry) {
            if (entry.message.startsWith(m_prefix))
                m_words << entry.message.mid(m_prefix.size()).section(' ', 0, 0);
        });
    }
    ~TraceLines() { diagnostics().removeListener(m_id); }
    const QStringList &words() const { return m_words; }

private:
    QString m_prefix;
    QStringList m_words;
    int m_id = 0;
};

} // namespace

TEST(StartupSequence, RunsItsStepsAndMarksInOrder)
{
    PerfTrace::setEnabled(true);
    TraceLines trace(QStringLiteral("[PERF][STARTUP][MAIN] "));
    Recorder recorder;
    StartupSequence sequence(recorder.steps());

    ::waitFor(sequence.run());

    // The first frame step only stores its callback and leaves no entry, so it is absent from this
    // list.
    EXPECT_EQ(recorder.calls,
              QStringList({"bindings", "media", "dependencies", "first launch", "migration", "root with tutorial", "background"}));
    EXPECT_EQ(trace.words(),
              QStringList({"START", "bindings_ready", "tv_detection_ready", "firebase_ready", "api_key_validated",
                           "media_engine_ready", "window_manager_ready", "di_ready", "indexes_deferred",
                           "settings_migrated", "date_formatting_ready", "offline_mode_deferred", "END"}));
    PerfTrace::setEnabled(false);
}

TEST(StartupSequence, BadApiKeyEndsOnTheFailureView)
{
    // Each key breaks one rule only: the first has the right length with a wrong prefix, the
    // second the right prefix with 63 characters instead of 64.
    for (const QString &key : {QStringLiteral("wrong") + QString(64, 'a'), QStringLiteral("orvik") + QString(63, 'a')}) {
        Recorder recorder;
        StartupSequence sequence(recorder.steps(key));

        ::waitFor(sequence.run());

        // The key is checked right after the bindings, so a bad one keeps the media engine, the
        // dependencies and the root view from being touched.
        EXPECT_EQ(recorder.calls, QStringList({"bindings", "failure"}));
        EXPECT_EQ(recorder.failureText, QStringLiteral("Exception: Invalid API key format"));
    }
}

TEST(StartupSequence, KeyWithSurroundingBlanksPasses)
{
    Recorder recorder;
    StartupSequence sequence(recorder.steps(QStringLiteral("  ") + kValidKey + QStringLiteral(" ")));
    ::waitFor(sequence.run());
    EXPECT_TRUE(recorder.calls.contains("root with tutorial"));
}

TEST(StartupSequence, MediaEngineFailureOnlyWarns)
{
    PerfTrace::setEnabled(true);
    TraceLines trace(QStringLiteral("[PERF][STARTUP][MAIN] "));
    Recorder recorder;
    StartupSteps steps = recorder.steps();
    // An exception from this step leaves a mark in the trace and the sequence goes on; the same
    // from the root view step ends on the failure view.
    steps.initializeMediaEngine = [] { throw std::runtime_error("no libmpv"); };
    StartupSequence sequence(std::move(steps));

    ::waitFor(sequence.run());

    EXPECT_TRUE(recorder.calls.contains("root with tutorial"));
    EXPECT_TRUE(trace.words().contains("media_engine_failed"));
    PerfTrace::setEnabled(false);
}

TEST(StartupSequence, FailureWhileAttachingReplacesTheRootView)
{
    Recorder recorder;
    StartupSteps steps = recorder.steps();
    steps.attachRootView = [](bool) { throw std::runtime_error("root view broke"); };
    StartupSequence sequence(std::move(steps));

    ::waitFor(sequence.run());

    EXPECT_EQ(recorder.failureText, QStringLiteral("root view broke"));
}

TEST(StartupSequence, FirstFrameIsReportedOnce)
{
    PerfTrace::setEnabled(true);
    TraceLines trace(QStringLiteral("[PERF][STARTUP][FIRST_FRAME] "));
    Recorder recorder;
    StartupSequence sequence(recorder.steps());
    ::waitFor(sequence.run());

    ASSERT_TRUE(recorder.firstFrame);
    // The sequence only hands over the callback, and the test plays the renderer. The second call
    // must add no further line.
    recorder.firstFrame();
    recorder.firstFrame();

    EXPECT_EQ(trace.words().count("RENDERED"), 1);
    EXPECT_EQ(trace.words().filter("main_to_first_frame=").size(), 1);
    PerfTrace::setEnabled(false);
}

TEST(StartupSequence, BadKeyShowsTheFailureViewInTheWindow)
{
    QQmlEngine engine;
    QQuickWindow window;
    engine::BinaryMessenger messenger;
    engine::EngineHandle handle{&engine, &window, &messenger, ""};
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    StartupSteps steps = AppRoot::productionSteps(handle);
    // Only the key is replaced; all other steps are the production ones. The bad key stops them
    // early, right after the bindings.
    steps.apiKey = [] { return QStringLiteral("not-a-key"); };
    StartupSequence sequence(std::move(steps));

    ::waitFor(sequence.run());

    const QList<QQuickItem *> shown = window.contentItem()->childItems();
    // Exactly one item: the failure view stands alone in the window, with no root view beside it.
    ASSERT_EQ(shown.size(), 1);
    auto *error = shown.first()->findChild<QObject *>(QStringLiteral("technicalError"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->property("text").toString(), QStringLiteral("Exception: Invalid API key format"));
}
