#pragma once

// The Qt Quick item that shows an engine player's picture: libmpv renders each frame into the item's
// OpenGL framebuffer through its render API. It needs the OpenGL scene graph and a real display.
#include "features/player/engine/engine_video_output.h"

#include <QPointer>
#include <QQuickFramebufferObject>
#include <QtQml/qqmlregistration.h>

class VideoSurface : public QQuickFramebufferObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(EngineVideoOutput *output READ output WRITE setOutput NOTIFY outputChanged)
    Q_PROPERTY(Fit fit READ fit WRITE setFit NOTIFY fitChanged)

public:
    enum class Fit { Contain, Fill, Cover };
    Q_ENUM(Fit)

    explicit VideoSurface(QQuickItem *parent = nullptr);

    Renderer *createRenderer() const override;

    EngineVideoOutput *output() const { return m_output; }
    void setOutput(EngineVideoOutput *output);
    Fit fit() const { return m_fit; }
    void setFit(Fit fit);

signals:
    void outputChanged();
    void fitChanged();

private:
    friend class VideoSurfaceRenderer;
    void applyFit();
    void pauseInBackground(Qt::ApplicationState state);

    QPointer<EngineVideoOutput> m_output;
    Fit m_fit = Fit::Contain;
};
