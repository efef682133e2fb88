#pragma once

// Frame figures of a window while it is recorded, for the frame-time goals of GUI checks and benchmarks.
// A frame's cost is what the player spends on it: the processor time of the GUI thread since the last
// frame (its waits for events or for the render thread cost nothing), plus the render thread's span from
// the start of the scene's synchronisation to the swap, in wall time: most of it is the swap, where that
// thread waits for the software rasteriser's own threads to draw the frame and for the display server
// to take it. Where the scene renders on the GUI thread, that span is not counted twice. The interval
// between two swaps is kept beside it: under Xvfb a timer paces the swaps, so even a blank window's
// intervals are a frame long or more, whatever its frames cost.
#include <QQuickWindow>

#include <memory>
#include <vector>

namespace gui {

class FrameTimeRecorder {
public:
    // The line a report prints above its figures, saying what each one is.
    static constexpr const char *kLegend =
        "# *_frame_ms: what a frame costs the player (GUI thread's processor time + render thread's sync to swap); "
        "*_interval_p95_ms: time between two frames, paced by the display";

    // Made on the window's thread, whose processor time it reads.
    explicit FrameTimeRecorder(QQuickWindow *window);
    ~FrameTimeRecorder();
    FrameTimeRecorder(const FrameTimeRecorder &) = delete;
    FrameTimeRecorder &operator=(const FrameTimeRecorder &) = delete;

    void start();
    // No frame swapped after it returns is counted, whichever thread signals it.
    void stop();
    int frames() const;
    // The given percentile (0..100) of the frames' costs in milliseconds; 0 without frames.
    double percentileMs(double percentile) const { return percentileOf(costsMs(), percentile); }
    double intervalPercentileMs(double percentile) const { return percentileOf(intervalsMs(), percentile); }
    std::vector<double> costsMs() const;
    std::vector<double> intervalsMs() const;
    // The same over any figures, such as those of several recordings.
    static double percentileOf(std::vector<double> valuesMs, double percentile);

private:
    struct Samples;

    QQuickWindow *m_window;
    // Shared with the render thread's handlers, which may still run while the recorder goes.
    std::shared_ptr<Samples> m_samples;
    std::unique_ptr<QObject> m_receiver;
};

} // namespace gui
