/*
 * Links a renderer to the player through signals and shares the core until release() drops it.
 */
#include "features/player/engine/engine_video_output.h"

#include "features/player/engine/engine_core.h"

EngineVideoOutput::EngineVideoOutput(std::shared_ptr<EngineCore> core, QObject *parent)
    : QObject(parent)
    , m_core(std::move(core))
{
}

void EngineVideoOutput::reportRenderContextReady()
{
    // Queued, so renderContextReady is emitted on this object's thread, whichever thread calls.
    QMetaObject::invokeMethod(this, &EngineVideoOutput::renderContextReady, Qt::QueuedConnection);
}

void EngineVideoOutput::setFit(VideoFit fit)
{
    if (fit == m_fit)
        return;
    m_fit = fit;
    emit fitChanged();
}

void EngineVideoOutput::release()
{
    m_core.reset();
    emit released();
}
