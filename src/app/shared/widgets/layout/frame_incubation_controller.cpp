#include "shared/widgets/layout/frame_incubation_controller.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

FrameIncubationController::FrameIncubationController(QQuickWindow &window, std::chrono::milliseconds budgetPerFrame)
    : QObject(&window), m_window(&window), m_budget(budgetPerFrame)
{
    connect(&window, &QQuickWindow::afterAnimating, this, &FrameIncubationController::frameStarted);
    // A frame asked for just before the window was hidden never comes.
    connect(&window, &QWindow::visibilityChanged, this, [this] {
        if (incubatingObjectCount() > 0)
            continueLater();
    });
}

FrameIncubationController::~FrameIncubationController()
{
    if (QQmlEngine *owner = engine())
        owner->setIncubationController(nullptr);
}

void FrameIncubationController::install(QQmlEngine &engine, QQuickWindow &window)
{
    if (!engine.incubationController())
        engine.setIncubationController(new FrameIncubationController(window));
}

void FrameIncubationController::incubatingObjectCountChanged(int count)
{
    if (count > 0)
        continueLater();
}

void FrameIncubationController::continueLater()
{
    if (!m_window)
        return;
    if (m_window->isVisible() && m_window->isExposed()) {
        m_window->update();
        return;
    }
    // A window that draws no frames (hidden, minimised) still completes what it builds, a slice at a time.
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(kSliceIntervalWithoutFrames, this, &FrameIncubationController::incubateSome);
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
    if (incubatingObjectCount() > 0)
        continueLater();
}
