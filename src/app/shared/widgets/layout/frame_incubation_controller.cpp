#include "shared/widgets/layout/frame_incubation_controller.h"

#include <QQmlEngine>
#include <QQuickWindow>

FrameIncubationController::FrameIncubationController(QQuickWindow &window, std::chrono::milliseconds budgetPerFrame)
    : QObject(&window), m_window(&window), m_budget(budgetPerFrame)
{
    connect(&window, &QQuickWindow::afterAnimating, this, &FrameIncubationController::frameStarted);
}

void FrameIncubationController::install(QQmlEngine &engine, QQuickWindow &window)
{
    if (!engine.incubationController())
        engine.setIncubationController(new FrameIncubationController(window));
}

void FrameIncubationController::incubatingObjectCountChanged(int count)
{
    if (count > 0 && m_window)
        m_window->update();
}

// The frame's polish and synchronisation come first: the share of this frame runs once they are done,
// while the render thread draws.
void FrameIncubationController::frameStarted()
{
    if (m_scheduled || incubatingObjectCount() == 0)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, &FrameIncubationController::incubateSome, Qt::QueuedConnection);
}

void FrameIncubationController::incubateSome()
{
    m_scheduled = false;
    incubateFor(static_cast<int>(m_budget.count()));
    if (incubatingObjectCount() > 0 && m_window)
        m_window->update();
}
