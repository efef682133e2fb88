#include "features/player/engine/video_surface.h"

#include "features/player/engine/engine_core.h"

#include <mpv/render_gl.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QQuickOpenGLUtils>

namespace {

void *procAddress(void *, const char *name)
{
    QOpenGLContext *context = QOpenGLContext::currentContext();
    return context ? reinterpret_cast<void *>(context->getProcAddress(name)) : nullptr;
}

} // namespace

// Tells the item, on its own thread, that libmpv has a new frame. libmpv calls it from its threads until
// the render context is freed, so it must outlive that context; it goes with deleteLater afterwards.
class RenderWakeup final : public QObject {
    Q_OBJECT
public:
    static void onUpdate(void *self)
    {
        QMetaObject::invokeMethod(static_cast<RenderWakeup *>(self), &RenderWakeup::frameReady, Qt::QueuedConnection);
    }
signals:
    void frameReady();
};

// Lives on the render thread; its context is made, used and freed there with the OpenGL context current.
// A renderer that goes while its player plays on parks the context with the core, for the player's
// next view to take over.
class VideoSurfaceRenderer final : public QQuickFramebufferObject::Renderer {
public:
    ~VideoSurfaceRenderer() override
    {
        if (m_context)
            m_core->parkRenderContext(std::exchange(m_context, nullptr), m_gl, m_window);
        forgetCore();
    }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *surface = static_cast<VideoSurface *>(item);
        m_window = surface->window();
        const std::shared_ptr<EngineCore> core = surface->m_output ? surface->m_output->core() : nullptr;
        if (core == m_core)
            return;
        if (m_context)
            mpv_render_context_free(std::exchange(m_context, nullptr));
        forgetCore();
        if (!core)
            return;
        QOpenGLContext *gl = QOpenGLContext::currentContext();
        m_context = core->takeParkedRenderContext(gl);
        // Making one fails while another view still holds the core's context; this view asks again
        // once that one parks it.
        if (!m_context && !createContext(*core))
            return;
        m_core = core;
        m_gl = gl;
        m_wakeup = new RenderWakeup;
        m_wakeup->moveToThread(surface->thread());
        QObject::connect(m_wakeup, &RenderWakeup::frameReady, surface, &VideoSurface::update);
        mpv_render_context_set_update_callback(m_context, RenderWakeup::onUpdate, m_wakeup);
        surface->m_output->reportRenderContextReady();
    }

    void render() override
    {
        if (!m_context)
            return;
        QOpenGLFramebufferObject *target = framebufferObject();
        mpv_opengl_fbo fbo{int(target->handle()), target->width(), target->height(), 0};
        int flipY = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
            {MPV_RENDER_PARAM_FLIP_Y, &flipY},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        mpv_render_context_render(m_context, params);
        QQuickOpenGLUtils::resetOpenGLState();
    }

private:
    bool createContext(EngineCore &core)
    {
        mpv_opengl_init_params gl{procAddress, nullptr};
        int advancedControl = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (mpv_render_context_create(&m_context, core.handle(), params) >= 0)
            return true;
        m_context = nullptr;
        return false;
    }

    void forgetCore()
    {
        if (m_wakeup) {
            m_wakeup->deleteLater();
            m_wakeup = nullptr;
        }
        m_core.reset();
        m_gl = nullptr;
    }

    std::shared_ptr<EngineCore> m_core;
    mpv_render_context *m_context = nullptr;
    QOpenGLContext *m_gl = nullptr;
    QQuickWindow *m_window = nullptr;
    RenderWakeup *m_wakeup = nullptr;
};

VideoSurface::VideoSurface(QQuickItem *parent)
    : QQuickFramebufferObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &VideoSurface::pauseInBackground);
}

QQuickFramebufferObject::Renderer *VideoSurface::createRenderer() const
{
    return new VideoSurfaceRenderer;
}

void VideoSurface::setOutput(EngineVideoOutput *output)
{
    if (output == m_output)
        return;
    if (m_output)
        disconnect(m_output, nullptr, this, nullptr);
    m_output = output;
    if (m_output) {
        connect(m_output, &EngineVideoOutput::released, this, &VideoSurface::update);
        connect(m_output, &EngineVideoOutput::renderContextParked, this, &VideoSurface::update);
        applyFit();
    }
    emit outputChanged();
    update();
}

void VideoSurface::setFit(Fit fit)
{
    if (fit == m_fit)
        return;
    m_fit = fit;
    applyFit();
    emit fitChanged();
}

void VideoSurface::applyFit()
{
    if (!m_output)
        return;
    switch (m_fit) {
    case Fit::Contain:
        m_output->setFit(VideoFit::contain);
        break;
    case Fit::Fill:
        m_output->setFit(VideoFit::fill);
        break;
    case Fit::Cover:
        m_output->setFit(VideoFit::cover);
        break;
    }
}

void VideoSurface::pauseInBackground(Qt::ApplicationState state)
{
    // Paused in the background and left paused on return: the viewer chooses when to go on.
    if (state == Qt::ApplicationSuspended && m_output)
        emit m_output->backgrounded();
}

#include "video_surface.moc"
