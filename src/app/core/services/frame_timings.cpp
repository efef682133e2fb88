/*
 * Turns the frame signals of a window into one timing per frame and passes it to the registered
 * callbacks. A probe per window stamps the phases into atomic slots, collects them when rendering
 * ends and queues the result to the thread of the shared context object, where `publish` runs. The
 * window and callback lists have no lock, so attaching, registering and publishing belong on that
 * one thread.
 */
#include "core/services/frame_timings.h"

#include <QPointer>
#include <QQuickWindow>

#include <atomic>
#include <chrono>

namespace {
qint64 nowUs()
{
    // A steady clock does not jump when the system time is set, so differences between stamps stay
    // valid. The values cannot be compared with wall-clock times.
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Stamps the window's frame signals. With the threaded render loop most of them arrive on the render
// thread, hence the atomics and direct connections.
class WindowFrameProbe : public QObject {
public:
    WindowFrameProbe(QQuickWindow &window, QObject &deliveryContext)
        : QObject(&window)
    {
        // The lambda refers to a member of the probe. That holds because the probe is also the
        // connection's context object, so the connection ends with it.
        const auto stamp = [](std::atomic<qint64> &slot) { return [&slot] { slot = nowUs(); }; };
        connect(&window, &QQuickWindow::beforeFrameBegin, this, stamp(m_frameBegin), Qt::DirectConnection);
        connect(&window, &QQuickWindow::afterAnimating, this, stamp(m_buildStart), Qt::DirectConnection);
        connect(&window, &QQuickWindow::afterSynchronizing, this, stamp(m_buildFinish), Qt::DirectConnection);
        connect(&window, &QQuickWindow::beforeRendering, this, stamp(m_rasterStart), Qt::DirectConnection);
        connect(
            &window, &QQuickWindow::afterRendering, this,
            [this, context = QPointer<QObject>(&deliveryContext)] {
                // Runs on the thread that renders. The timing is copied into the queued call
                // because this local is gone before the call runs, and the QPointer skips delivery
                // once the context object is destroyed.
                const std::optional<FrameTiming> timing = takeFrame();
                if (timing && context) {
                    QMetaObject::invokeMethod(
                        context, [timing = *timing] { FrameTimings::instance().publish(timing); },
                        Qt::QueuedConnection);
                }
            },
            Qt::DirectConnection);
    }

private:
    std::optional<FrameTiming> takeFrame()
    {
        FrameTiming timing;
        // Reading and zeroing in one step keeps a stamp from being counted again in a later frame
        // that lacks that phase.
        timing.buildStartUs = m_buildStart.exchange(0);
        timing.buildFinishUs = m_buildFinish.exchange(0);
        timing.rasterStartUs = m_rasterStart.exchange(0);
        timing.rasterFinishUs = nowUs();
        const qint64 frameBegin = m_frameBegin.exchange(0);
        // A frame without an animation tick or a sync (a bare re-render) has no build phase to report.
        if (timing.buildStartUs == 0 || timing.buildFinishUs < timing.buildStartUs || timing.rasterStartUs == 0)
            return std::nullopt;
        // Falls back to the build start when the frame-begin stamp is missing or not earlier, so
        // the total never starts after the build. Begin 1000, build 1200 to 3000 and raster 3100
        // to 5000 give build 1800, raster 1900 and total 4000 microseconds.
        timing.vsyncStartUs = (frameBegin != 0 && frameBegin < timing.buildStartUs) ? frameBegin : timing.buildStartUs;
        return timing;
    }

    // In these four slots 0 means "not stamped since the last frame was taken".
    std::atomic<qint64> m_frameBegin = 0;
    std::atomic<qint64> m_buildStart = 0;
    std::atomic<qint64> m_buildFinish = 0;
    std::atomic<qint64> m_rasterStart = 0;
};
} // namespace

FrameTimings &FrameTimings::instance()
{
    static FrameTimings timings;
    return timings;
}

void FrameTimings::attach(QQuickWindow &window)
{
    // A second probe on the same window would deliver its frames twice.
    if (std::find(m_windows.begin(), m_windows.end(), &window) != m_windows.end())
        return;
    m_windows.push_back(&window);
    // The pointer is only compared here, not dereferenced: when `destroyed` is emitted the
    // QQuickWindow part is already gone. Dropping it lets a new window at the same address be
    // attached.
    QObject::connect(&window, &QObject::destroyed, &m_context,
                     [this, destroyed = &window] { std::erase(m_windows, destroyed); });
    // Not leaked: the window is the probe's QObject parent and deletes it.
    new WindowFrameProbe(window, m_context);
}

int FrameTimings::addCallback(Callback callback)
{
    const int id = m_nextId++;
    m_callbacks.emplace_back(id, std::move(callback));
    return id;
}

void FrameTimings::removeCallback(int id)
{
    std::erase_if(m_callbacks, [id](const auto &entry) { return entry.first == id; });
}

void FrameTimings::publish(const FrameTiming &timing)
{
    // Iterates over a copy so that a callback may add or remove callbacks without invalidating the
    // loop.
    const auto callbacks = m_callbacks;
    for (const auto &[id, callback] : callbacks)
        callback(timing);
}
