// The harness itself: keys sent to the window move focus as a user's keys would, shots are saved, and a
// QML warning from the application's own files fails the test. The frame recorder counts only the frames
// of its recording, also those the render thread signals just before it stops, and a frame signalled
// while a settle ends never reaches it after it returned.
#include "gui/gui_window.h"
#include "gui/qml_warning_check.h"
#include "test_locations.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <atomic>
#include <thread>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

TEST(GuiWindow, KeysMoveFocusThroughTheWindow)
{
    gui::GuiWindow window;
    window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/TwoButtons.qml")));
    EXPECT_EQ(window.focusedName(), QStringLiteral("first"));
    window.press(Qt::Key_Right);
    EXPECT_EQ(window.focusedName(), QStringLiteral("second"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("second-pressed"));
    window.press(Qt::Key_Left);
    EXPECT_EQ(window.focusedName(), QStringLiteral("first"));
    EXPECT_TRUE(QFileInfo::exists(window.shot(QStringLiteral("harness-two-buttons"))));
}

TEST(GuiWindow, TheKeysAfterAPushWaitForThePageToArrive)
{
    gui::GuiWindow window;
    window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/PushedPage.qml")));
    ASSERT_EQ(window.focusedName(), QStringLiteral("open"));
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.focusedName(), QStringLiteral("field"));
    window.type(QStringLiteral("abc"));
    EXPECT_EQ(window.find(QStringLiteral("field"))->property("text").toString(), QStringLiteral("abc"));
}

TEST(GuiWindow, AWarningOfOwnQmlFailsTheTest)
{
    gui::GuiWindow window;
    EXPECT_NONFATAL_FAILURE(
        window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/BrokenBinding.qml"))),
        "ReferenceError: missingWidth");
}

TEST(GuiWindow, OnlyWarningsOfOwnFilesCount)
{
    struct Case {
        const char *url;
        const char *description;
        bool own;
    };
    const Case cases[] = {
        {"qrc:/qt/qml/Orvik/MainLayout.qml", "TypeError: Cannot read property 'x' of null", true},
        {"file://" ORVIK_TEST_DATA_DIR "/support/gui/fixtures/TwoButtons.qml", "ReferenceError: y is not defined", true},
        {"qrc:/qt-project.org/imports/QtQuick/Controls/Basic/Button.qml", "Binding loop detected", false},
        {"", "qrc:/qt/qml/Orvik/Sidebar.qml:12: TypeError: Property 'go' of object is not a function", true},
        {"", "QThreadStorage: entry destroyed", false},
        {"qrc:/qt/qml/Orvik/MediaCardImage.qml", "QML QQuickImage: Image download failed with HTTP 404", false},
        {"qrc:/qt/qml/Orvik/MediaCardImage.qml", "QML QQuickImage: Cannot open: file:///missing.png", true},
    };
    for (const Case &c : cases) {
        QQmlError warning;
        warning.setUrl(QUrl(QString::fromUtf8(c.url)));
        warning.setDescription(QString::fromUtf8(c.description));
        EXPECT_EQ(gui::isOwnQmlWarning(warning), c.own) << c.url << " " << c.description;
    }
}

TEST(GuiWindow, FramesSignalledBeforeTheRecordingStopsAreNotCountedAfterIt)
{
    gui::GuiWindow window;
    window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/TwoButtons.qml")));
    QQuickWindow *quick = window.window();
    // Frames from another thread queue up as the render thread's do.
    const auto framesFromAnotherThread = [quick] {
        std::thread([quick] {
            for (int n = 0; n < 3; ++n)
                emit quick->frameSwapped();
        }).join();
    };

    gui::FrameTimeRecorder recorder(quick);
    recorder.start();
    framesFromAnotherThread();
    QCoreApplication::processEvents();
    const int recorded = recorder.frames();
    EXPECT_GE(recorded, 2);

    framesFromAnotherThread();
    recorder.stop();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.frames(), recorded) << "frames queued before the stop arrived after it";
}

// The render thread signals frames while a settle ends: none of them may write into a settle that has
// returned. A late write into the settle's stack is caught by the sanitizer build (stack use after
// return); elsewhere it corrupts whatever the stack holds next.
TEST(GuiWindow, FramesSignalledWhileASettleEndsNeverReachItAfterItReturned)
{
    gui::GuiWindow window;
    window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/TwoButtons.qml")));
    QQuickWindow *quick = window.window();
    std::atomic_bool stop = false;
    std::thread frames([quick, &stop] {
        while (!stop)
            emit quick->frameSwapped();
    });
    for (int settles = 0; settles < 300; ++settles)
        window.settle(std::chrono::milliseconds(0));
    stop = true;
    frames.join();
    EXPECT_EQ(window.focusedName(), QStringLiteral("first"));
}
