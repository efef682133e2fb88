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
class VideoSurfaceRenderer final : public QQuickFramebufferObject::Renderer {
public:
    ~VideoSurfaceRenderer() override { release(); }

    void synchronize(QQuickFramebufferObject *item) override
    {
        auto *surface = static_cast<VideoSurface *>(item);
        const std::shared_ptr<EngineCore> core = surface->m_output ? surface->m_output->core() : nullptr;
        if (core == m_core)
            return;
        release();
        if (!core)
            return;
        mpv_opengl_init_params gl{procAddress, nullptr};
        int advancedControl = 0;
        mpv_render_param params[] = {
            {MPV_RENDER_PARAM_API_TYPE, const_cast<char *>(MPV_RENDER_API_TYPE_OPENGL)},
            {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
            {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advancedControl},
            {MPV_RENDER_PARAM_INVALID, nullptr},
        };
        if (mpv_render_context_create(&m_context, core->handle(), params) < 0) {
            m_context = nullptr;
            return;
        }
        m_core = core;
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
    void release()
    {
        if (m_context) {
            mpv_render_context_free(m_context);
            m_context = nullptr;
        }
        if (m_wakeup) {
            m_wakeup->deleteLater();
            m_wakeup = nullptr;
        }
        m_core.reset();
    }

    std::shared_ptr<EngineCore> m_core;
    mpv_render_context *m_context = nullptr;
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
