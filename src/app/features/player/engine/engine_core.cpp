#include "features/player/engine/engine_core.h"

#include "core/concurrency/worker_future.h"
#include "core/utils/freed_memory_release.h"
#include "features/player/engine/engine_errors.h"

#include <mpv/render.h>

#include <QOpenGLContext>
#include <QPromise>
#include <QQuickWindow>
#include <QRunnable>
#include <QThread>

namespace {

void wakeUp(void *pump)
{
    QMetaObject::invokeMethod(static_cast<EngineEventPump *>(pump), &EngineEventPump::wakeUp, Qt::QueuedConnection);
}

// Shuts the core down on a worker, so no thread waits for libmpv to finish.
void shutDown(mpv_handle *handle, std::shared_ptr<QPromise<void>> termination)
{
    runOnWorker([handle, termination] {
        mpv_terminate_destroy(handle);
        FreedMemoryRelease::requestSoon();
        termination->finish();
    });
}

// Frees a parked render context on its window's render thread, then shuts the core down. A job that
// the window drops unrun (it is no longer shown, as the program ends) leaves the core be: shutting it
// down with a live render context is not allowed.
class FreeParkedContext final : public QRunnable {
public:
    FreeParkedContext(mpv_render_context *context, mpv_handle *handle, std::shared_ptr<QPromise<void>> termination)
        : m_context(context)
        , m_handle(handle)
        , m_termination(std::move(termination))
    {
    }
    ~FreeParkedContext() override
    {
        if (m_context)
            m_termination->finish();
    }
    void run() override
    {
        mpv_render_context_free(std::exchange(m_context, nullptr));
        shutDown(m_handle, m_termination);
    }

private:
    mpv_render_context *m_context;
    mpv_handle *m_handle;
    std::shared_ptr<QPromise<void>> m_termination;
};

} // namespace

EngineError::EngineError(const QString &what, int code)
    : std::runtime_error((what + QStringLiteral(": ") + QString::fromUtf8(mpv_error_string(code))).toStdString())
    , m_code(code)
{
}

EngineSourceGoneError::EngineSourceGoneError()
    : std::runtime_error("The source of the address was removed")
{
}

EngineDisposedError::EngineDisposedError()
    : std::logic_error("The player has been disposed")
{
}

std::shared_ptr<EngineCore> EngineCore::create()
{
    mpv_handle *handle = mpv_create();
    if (!handle)
        throw EngineError(QStringLiteral("libmpv could not create a player"), MPV_ERROR_NOMEM);
    return std::shared_ptr<EngineCore>(new EngineCore(handle));
}

EngineCore::EngineCore(mpv_handle *handle)
    : m_handle(handle)
    , m_pump(new EngineEventPump)
    , m_termination(std::make_shared<QPromise<void>>())
{
    m_termination->start();
    m_terminated = m_termination->future();
    mpv_set_wakeup_callback(m_handle, wakeUp, m_pump);
}

void EngineCore::parkRenderContext(mpv_render_context *context, QOpenGLContext *gl, QQuickWindow *window)
{
    mpv_render_context_set_update_callback(context, nullptr, nullptr);
    {
        const std::lock_guard lock(m_parkedMutex);
        m_parked = context;
        m_parkedGl = gl;
        m_parkedWindow = window;
    }
    QMetaObject::invokeMethod(m_pump, &EngineEventPump::renderContextParked, Qt::QueuedConnection);
}

mpv_render_context *EngineCore::takeParkedRenderContext(QOpenGLContext *gl)
{
    const std::lock_guard lock(m_parkedMutex);
    if (!m_parked || m_parkedGl != gl)
        return nullptr;
    m_parkedGl = nullptr;
    m_parkedWindow.clear();
    return std::exchange(m_parked, nullptr);
}

EngineCore::~EngineCore()
{
    // No wake-up runs once this returns, so the pump may go at once on its own thread (taking its queued
    // wake-ups with it), or else as soon as its thread gets to it.
    mpv_set_wakeup_callback(m_handle, nullptr, nullptr);
    if (m_pump->thread() == QThread::currentThread())
        delete m_pump;
    else
        m_pump->deleteLater();
    if (!m_parked) {
        shutDown(m_handle, m_termination);
    } else if (QOpenGLContext::currentContext() == m_parkedGl) {
        mpv_render_context_free(m_parked);
        shutDown(m_handle, m_termination);
    } else if (m_parkedWindow) {
        m_parkedWindow->scheduleRenderJob(new FreeParkedContext(m_parked, m_handle, m_termination), QQuickWindow::NoStage);
    } else {
        m_termination->finish();
    }
}
