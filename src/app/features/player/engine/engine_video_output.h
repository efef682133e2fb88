#pragma once

// The engine player's video output as its views see it: the core a renderer draws from, and the way
// a renderer tells the player that its render context exists so the player can switch its output to it.
#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

class EngineCore;

// How the picture fills its view: letterboxed, stretched, or cropped to fill.
enum class VideoFit { contain, fill, cover };

class EngineVideoOutput : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit EngineVideoOutput(std::shared_ptr<EngineCore> core, QObject *parent = nullptr);

    // None once the player is disposed. Renderers read it while the scene graph synchronises, when the
    // thread that owns this object waits.
    std::shared_ptr<EngineCore> core() const { return m_core; }
    // Safe from any thread: a renderer made its render context for this output's core.
    void reportRenderContextReady();

    VideoFit fit() const { return m_fit; }
    void setFit(VideoFit fit);
    // The player was disposed: renderers free their contexts at their next synchronisation.
    void release();

signals:
    void renderContextReady();
    // The view that drew this output went and left its render context behind (a core has one at a
    // time): a view still waiting for it may take it over now.
    void renderContextParked();
    void fitChanged();
    void released();
    // The application went to the background: playback pauses and stays paused on return.
    void backgrounded();

private:
    std::shared_ptr<EngineCore> m_core;
    VideoFit m_fit = VideoFit::contain;
};
