// A page built in the background in a real window is completed over several frames, not at once and
// not never, and also while the window is hidden and draws no frames; an engine that already has a
// controller keeps it.
#include "gui/gui_window.h"
#include "shared/widgets/layout/frame_incubation_controller.h"
#include "test_locations.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace {

QQuickItem *loadPage(gui::GuiWindow &window)
{
    return window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/BackgroundBuiltPage.qml")));
}

bool built(const QQuickItem *page)
{
    return page->property("loader").value<QObject *>()->property("item").value<QObject *>() != nullptr;
}

} // namespace

TEST(FrameIncubationControllerGui, ABackgroundBuiltPageIsCompletedOverSeveralFramesAfterTheOneThatAskedForIt)
{
    gui::GuiWindow window;
    QQuickItem *page = loadPage(window);
    ASSERT_NE(page, nullptr);
    QQmlEngine *engine = qmlEngine(page);
    FrameIncubationController controller(*window.window(), std::chrono::milliseconds(1));
    engine->setIncubationController(&controller);
    FrameIncubationController::install(*engine, *window.window());
    EXPECT_EQ(engine->incubationController(), &controller);

    int framesStarted = 0;
    QObject context;
    QObject::connect(window.window(), &QQuickWindow::afterAnimating, &context, [&] { ++framesStarted; });
    page->setProperty("built", true);
    EXPECT_FALSE(built(page));

    ASSERT_TRUE(window.waitUntil([&] { return built(page); }));
    EXPECT_GE(framesStarted, 3) << "a slice a frame";
    EXPECT_EQ(controller.incubatingObjectCount(), 0);
    engine->setIncubationController(nullptr);
}

TEST(FrameIncubationControllerGui, AHiddenWindowStillCompletesWhatItBuilds)
{
    gui::GuiWindow window;
    QQuickItem *page = loadPage(window);
    ASSERT_NE(page, nullptr);
    QQmlEngine *engine = qmlEngine(page);
    FrameIncubationController controller(*window.window(), std::chrono::milliseconds(1));
    engine->setIncubationController(&controller);
    window.window()->hide();
    page->setProperty("built", true);
    EXPECT_TRUE(window.waitUntil([&] { return built(page); }));
    engine->setIncubationController(nullptr);
}
