#include "gui/background_build_hold.h"

#include <QQmlEngine>
#include <QQuickWindow>

namespace gui {

BackgroundBuildHold::BackgroundBuildHold(QQmlEngine &engine, QQuickWindow &window)
    : m_engine(engine), m_window(window), m_previous(engine.incubationController())
{
    engine.setIncubationController(this);
}

BackgroundBuildHold::~BackgroundBuildHold()
{
    m_engine.setIncubationController(m_previous);
    // The window's controller builds on from its next frame.
    m_window.update();
}

} // namespace gui
