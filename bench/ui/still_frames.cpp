/*
 * Keeps a motionless window drawing by requesting an update after every swap, until enough frames
 * are recorded or 30 seconds pass, then divides the instructions by the frames actually recorded.
 */
#include "still_frames.h"

#include "gui/frame_time_recorder.h"
#include "instruction_counter.h"

#include <cstdio>

std::optional<double> stillFrameMegaInstructions(gui::GuiWindow &window, int frames)
{
    QQuickWindow *quick = window.window();
    QObject pacer;
    // Queued to `pacer`, so `update` runs on this function's thread even when a render thread
    // emits the signal.
    QObject::connect(quick, &QQuickWindow::frameSwapped, &pacer, [quick] { quick->update(); }, Qt::QueuedConnection);
    gui::FrameTimeRecorder recorder(quick);
    InstructionCounter instructions;
    const bool counted = instructions.start();
    recorder.start();
    // Sets off the first swap, on which the chain of updates depends.
    quick->update();
    window.waitUntil([&] { return recorder.frames() >= frames; }, std::chrono::seconds(30));
    recorder.stop();
    std::printf("still: %d frames, cost p95 %.2f ms\n", recorder.frames(), recorder.percentileMs(95));
    if (!counted || recorder.frames() == 0)
        return std::nullopt;
    return instructions.instructions() / 1e6 / recorder.frames();
}
