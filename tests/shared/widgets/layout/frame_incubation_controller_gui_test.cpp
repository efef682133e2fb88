// A page built in the background in a real window is completed over several frames, not at once and
// not never, and also while the window is hidden and draws no frames; a render thread slow to draw gives
// each frame a larger share; an engine that already has a controller keeps it; window and engine may go
// in either order.
#include "gui/gui_window.h"
#include "shared/widgets/layout/frame_incubation_controller.h"
#include "test_locations.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace {

using std::chrono::milliseconds;

QQuickItem *loadPage(gui::GuiWindow &window)
{
    return window.load(QUrl::fromLocalFile(QStringLiteral(ORVIK_TEST_DATA_DIR "/support/gui/fixtures/BackgroundBuiltPage.qml")));
}

bool isBuilt(const QQuickItem *page)
{
    return page->property("loader").value<QObject *>()->property("item").value<QObject *>() != nullptr;
}

// A slice of a millisecond a frame, however the frames are drawn: the page takes many.
class FrameIncubationControllerGui : public testing::Test {
protected:
    void SetUp() override
    {
        page = loadPage(window);
        ASSERT_NE(page, nullptr);
    }
    bool built() const { return isBuilt(page); }

    gui::GuiWindow window;
    FrameIncubationController controller{*window.engine(), *window.window(), milliseconds(1), milliseconds(1)};
    QQuickItem *page = nullptr;
};

// The frames it took to build the page in a window whose render thread takes at least 40 ms to draw.
int framesToBuildUnderSlowDrawing(milliseconds maxBudget)
{
    gui::GuiWindow window;
    FrameIncubationController controller{*window.engine(), *window.window(), milliseconds(1), maxBudget};
    QQuickItem *page = loadPage(window);
    if (!page)
        return -1;
    QObject context;
    QObject::connect(window.window(), &QQuickWindow::beforeRendering, &context, [] { QThread::msleep(40); }, Qt::DirectConnection);
    int framesStarted = 0;
    QObject::connect(window.window(), &QQuickWindow::afterAnimating, &context, [&] { ++framesStarted; });
    window.settle();
    framesStarted = 0;
    page->setProperty("built", true);
    if (!window.waitUntil([&] { return isBuilt(page); }, std::chrono::minutes(1)))
        return -1;
    return framesStarted;
}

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

TEST(FrameIncubationControllerSlowDrawing, ARenderThreadSlowToDrawGivesEachFrameALargerShare)
{
    const int fixedShare = framesToBuildUnderSlowDrawing(milliseconds(1));
    const int growingShare = framesToBuildUnderSlowDrawing(FrameIncubationController::kMaxBudgetPerFrame);
    ASSERT_GT(fixedShare, 0);
    ASSERT_GT(growingShare, 0);
    // The share follows the drawing time past a 60 Hz frame (24 ms and more) instead of staying at 1 ms.
    EXPECT_LT(growingShare * 3, fixedShare) << "fixed share: " << fixedShare << " frames, growing share: " << growingShare;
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
