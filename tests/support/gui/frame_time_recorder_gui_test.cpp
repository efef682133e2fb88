// The frame recorder measures what a frame costs the player, not how the display paces the frames: a
// blank window costs far less than a frame though its swaps come a frame apart, and a handler that keeps
// the GUI thread busy for 30 ms a frame makes every frame cost at least that.
#include "gui/frame_time_recorder.h"
#include "gui/gui_window.h"

#include "core/utils/processor_time.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <thread>

#include <gtest/gtest.h>

namespace {

constexpr int kFrames = 60;
constexpr double kFrameMs = 1000.0 / 60;

// Processor time, not wall time: the machine's load cannot shorten the work.
void keepBusy(double ms)
{
    const double until = ProcessorTime::threadMs() + ms;
    while (ProcessorTime::threadMs() < until) {
    }
}

// Asks for a frame after every frame, spending `busyMs` on the GUI thread first, and records `frames`.
void recordFrames(gui::GuiWindow &window, gui::FrameTimeRecorder &recorder, double busyMs, int frames)
{
    QQuickWindow *quick = window.window();
    QObject pacer;
    QObject::connect(quick, &QQuickWindow::frameSwapped, &pacer, [quick, busyMs] {
        keepBusy(busyMs);
        quick->update();
    }, Qt::QueuedConnection);
    recorder.start();
    quick->update();
    EXPECT_TRUE(window.waitUntil([&] { return recorder.frames() >= frames; }, std::chrono::seconds(30)));
    recorder.stop();
    std::printf("busy %.0f ms a frame: cost p50 %.2f ms, p95 %.2f ms; interval p95 %.2f ms over %d frames\n", busyMs,
                recorder.percentileMs(50), recorder.percentileMs(95), recorder.intervalPercentileMs(95), recorder.frames());
}

} // namespace

TEST(FrameTimeRecorder, ABlankWindowCostsFarLessThanAFrame)
{
    gui::GuiWindow window;
    gui::FrameTimeRecorder recorder(window.window());
    recordFrames(window, recorder, 0, kFrames);
    // The swap's wait for the rasteriser's threads grows with the machine's load, so only the median is
    // held to a bound, and a loose one: the pacing between frames never counts.
    EXPECT_LT(recorder.percentileMs(50), kFrameMs);
    EXPECT_GT(recorder.intervalPercentileMs(95), recorder.percentileMs(95)) << "the display's pacing is not a cost";
}

TEST(FrameTimeRecorder, TheGuiThreadsWorkBetweenTwoFramesCountsInTheirCost)
{
    constexpr double kBusyMs = 30;
    gui::GuiWindow window;
    gui::FrameTimeRecorder recorder(window.window());
    recordFrames(window, recorder, kBusyMs, 10);
    EXPECT_GE(recorder.percentileMs(50), kBusyMs);
    EXPECT_GE(recorder.percentileMs(95), kBusyMs);
    EXPECT_GE(recorder.intervalPercentileMs(50), kBusyMs);
}

TEST(FrameTimeRecorder, OnlyFramesSwappedWhileItRecordsCount)
{
    gui::GuiWindow window;
    QQuickWindow *quick = window.window();
    // Frames signalled from another thread, as the render thread signals them.
    const auto framesFromAnotherThread = [quick] {
        std::thread([quick] {
            for (int n = 0; n < 3; ++n)
                emit quick->frameSwapped();
        }).join();
    };

    window.settle();
    gui::FrameTimeRecorder recorder(quick);
    recorder.start();
    framesFromAnotherThread();
    const int recorded = recorder.frames();
    EXPECT_GE(recorded, 2) << "the first swap opens the first frame";
    recorder.stop();
    framesFromAnotherThread();
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.frames(), recorded);
    EXPECT_EQ(recorder.intervalsMs().size(), recorder.costsMs().size());
}
