#pragma once

// Per-frame phase timings of the Qt Quick window, delivered on the UI thread to the frame monitors.
// "Build" is the UI thread's part of a frame (animations, polish, sync), "raster" the render pass.
#include <QObject>

#include <functional>
#include <vector>

class QQuickWindow;

struct FrameTiming {
    // Microseconds on one steady clock.
    qint64 vsyncStartUs = 0;
    qint64 buildStartUs = 0;
    qint64 buildFinishUs = 0;
    qint64 rasterStartUs = 0;
    qint64 rasterFinishUs = 0;

    qint64 buildUs() const { return buildFinishUs - buildStartUs; }
    qint64 rasterUs() const { return rasterFinishUs - rasterStartUs; }
    qint64 totalUs() const { return rasterFinishUs - vsyncStartUs; }
};

class FrameTimings {
public:
    using Callback = std::function<void(const FrameTiming &)>;

    static FrameTimings &instance();

    // Starts timing the frames of `window`; a window is timed once however often this is called.
    void attach(QQuickWindow &window);
    int addCallback(Callback callback);
    void removeCallback(int id);
    // Hands one frame to every callback; the window probes call it on the UI thread.
    void publish(const FrameTiming &timing);

private:
    FrameTimings() = default;

    QObject m_context;
    std::vector<QQuickWindow *> m_windows;
    std::vector<std::pair<int, Callback>> m_callbacks;
    int m_nextId = 1;
};
