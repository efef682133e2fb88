#pragma once

// Owns one libmpv core. Its users (the engine player and a video renderer) hold it shared; once the last
// one lets go the core shuts down on a worker, so no thread ever waits for libmpv to finish.
#include <mpv/client.h>

#include <QFuture>
#include <QObject>
#include <QPointer>

#include <memory>
#include <mutex>

struct mpv_render_context;
class QOpenGLContext;
class QQuickWindow;

// Lives on the thread that created the core and turns the core's wake-ups into a signal there.
class EngineEventPump final : public QObject {
    Q_OBJECT
signals:
    void wakeUp();
    void renderContextParked();
};

class EngineCore {
public:
    // Throws EngineError when libmpv cannot create a core.
    static std::shared_ptr<EngineCore> create();
    ~EngineCore();
    EngineCore(const EngineCore &) = delete;
    EngineCore &operator=(const EngineCore &) = delete;

    mpv_handle *handle() const { return m_handle; }
    EngineEventPump *pump() const { return m_pump; }
    // A core has one render context, and freeing it while a stream plays ends the engine's video output.
    // So a view that goes leaves it here, and the next view of the same player in the same window takes
    // it over (the live preview's picture goes on in the full player). Both run on the render thread
    // with `gl` current; a context left here when the core goes is freed on its window's render thread.
    void parkRenderContext(mpv_render_context *context, QOpenGLContext *gl, QQuickWindow *window);
    // The parked context when it was made on `gl`, else none.
    mpv_render_context *takeParkedRenderContext(QOpenGLContext *gl);
    // Finishes once libmpv has shut the core down.
    QFuture<void> terminated() const { return m_terminated; }

private:
    explicit EngineCore(mpv_handle *handle);

    mpv_handle *m_handle;
    EngineEventPump *m_pump;
    std::shared_ptr<QPromise<void>> m_termination;
    QFuture<void> m_terminated;
    std::mutex m_parkedMutex;
    mpv_render_context *m_parked = nullptr;
    QOpenGLContext *m_parkedGl = nullptr;
    QPointer<QQuickWindow> m_parkedWindow;
};
