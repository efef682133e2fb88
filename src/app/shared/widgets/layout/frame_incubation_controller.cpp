#include "shared/widgets/layout/frame_incubation_controller.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QTimer>

FrameIncubationController::FrameIncubationController(QQmlEngine &engine, QQuickWindow &window,
                                                     std::chrono::milliseconds budgetPerFrame)
    : QObject(&window), m_engine(&engine), m_window(&window), m_budget(budgetPerFrame)
{
    engine.setIncubationController(this);
    connect(&window, &QQuickWindow::afterAnimating, this, &FrameIncubationController::frameStarted);
    // A frame asked for just before the window was hidden never comes.
    connect(&window, &QWindow::visibilityChanged, this, [this] {
        if (incubatingObjectCount() > 0)
            continueLater();
    });
}

FrameIncubationController::~FrameIncubationController()
{
    if (m_engine && m_engine->incubationController() == this)
        m_engine->setIncubationController(nullptr);
}

void FrameIncubationController::install(QQmlEngine &engine, QQuickWindow &window)
{
    if (!engine.incubationController())
        new FrameIncubationController(engine, window);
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
