// A page built in the background in a real window is completed over several frames, not at once and
// not never, and also while the window is hidden and draws no frames; an engine that already has a
// controller keeps it; window and engine may go in either order.
#include "gui/gui_window.h"
#include "shared/widgets/layout/frame_incubation_controller.h"
#include "test_locations.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A slice of a millisecond a frame: the page takes many.
class FrameIncubationControllerGui : public testing::Test {
protected:
    void SetUp() override
    {
        page = window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/BackgroundBuiltPage.qml")));
        ASSERT_NE(page, nullptr);
    }
    bool built() const
    {
        return page->property("loader").value<QObject *>()->property("item").value<QObject *>() != nullptr;
    }

    gui::GuiWindow window;
    FrameIncubationController controller{*window.engine(), *window.window(), std::chrono::milliseconds(1)};
    QQuickItem *page = nullptr;
};

} // namespace

TEST_F(FrameIncubationControllerGui, ABackgroundBuiltPageIsCompletedOverSeveralFramesAfterTheOneThatAskedForIt)
{
    FrameIncubationController::install(*window.engine(), *window.window());
    EXPECT_EQ(window.engine()->incubationController(), &controller);

    int framesStarted = 0;
    QObject context;
    QObject::connect(window.window(), &QQuickWindow::afterAnimating, &context, [&] { ++framesStarted; });
    page->setProperty("built", true);
    EXPECT_FALSE(built());

    // A slice of a millisecond a frame takes many frames, and many seconds on a busy machine or an
    // instrumented build.
    ASSERT_TRUE(window.waitUntil([&] { return built(); }, std::chrono::minutes(1)));
    EXPECT_GE(framesStarted, 3) << "a slice a frame";
    EXPECT_EQ(controller.incubatingObjectCount(), 0);
}

TEST_F(FrameIncubationControllerGui, AHiddenWindowStillCompletesWhatItBuilds)
{
    window.window()->hide();
    page->setProperty("built", true);
    // Without frames the page gets a slice every 16 ms, which ends it as surely, if later.
    EXPECT_TRUE(window.waitUntil([&] { return built(); }, std::chrono::minutes(1)));
}

TEST(FrameIncubationControllerLifetime, WindowAndEngineMayGoInEitherOrder)
{
    {
        auto engine = std::make_unique<QQmlEngine>();
        auto window = std::make_unique<QQuickWindow>();
        FrameIncubationController::install(*engine, *window);
        window.reset();
        EXPECT_EQ(engine->incubationController(), nullptr) << "the engine no longer points at the controller";
    }
    {
        auto engine = std::make_unique<QQmlEngine>();
        auto window = std::make_unique<QQuickWindow>();
        FrameIncubationController::install(*engine, *window);
        engine.reset();
        window.reset();
    }
    {
        QQmlEngine engine;
        QQuickWindow window;
        FrameIncubationController controller{engine, window};
        // Let go of by the engine before the controller ends.
        engine.setIncubationController(nullptr);
    }
}
