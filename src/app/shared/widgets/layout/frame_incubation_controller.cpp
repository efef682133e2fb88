#include "shared/widgets/layout/frame_incubation_controller.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

FrameIncubationController::FrameIncubationController(QQmlEngine &engine, QQuickWindow &window,
                                                     std::chrono::milliseconds budgetPerFrame,
                                                     std::chrono::milliseconds maxBudgetPerFrame)
    : QObject(&window), m_engine(&engine), m_window(&window), m_budget(budgetPerFrame),
      m_maxBudget(std::max(budgetPerFrame, maxBudgetPerFrame))
{
    engine.setIncubationController(this);
    connect(&window, &QQuickWindow::afterAnimating, this, &FrameIncubationController::frameStarted);
    // Only a render thread of its own draws while this thread is free: one that draws on this thread
    // would have its frames held up by a larger share.
    connect(&window, &QQuickWindow::afterSynchronizing, this, [this] {
        if (QThread::currentThread() != thread())
            m_drawingSinceNs = monotonicNs();
    }, Qt::DirectConnection);
    connect(&window, &QQuickWindow::frameSwapped, this, [this] {
        const qint64 since = m_drawingSinceNs.exchange(0);
        if (since > 0)
            m_drawingNs = monotonicNs() - since;
    }, Qt::DirectConnection);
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
    QTimer::singleShot(kSliceIntervalWithoutFrames, this, [this] { incubateSome(m_budget); });
}

// The frame's polish and synchronisation come first: the share of this frame runs once they are done,
// while the render thread draws.
void FrameIncubationController::frameStarted()
{
    if (m_scheduled || incubatingObjectCount() == 0)
        return;
    m_scheduled = true;
    QMetaObject::invokeMethod(this, [this] { incubateSome(frameBudget()); }, Qt::QueuedConnection);
}

std::chrono::milliseconds FrameIncubationController::frameBudget() const
{
    const auto drawing = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::nanoseconds(m_drawingNs.load()));
    return std::clamp(drawing - kFrameAt60Hz, m_budget, m_maxBudget);
}

void FrameIncubationController::incubateSome(std::chrono::milliseconds budget)
{
    m_scheduled = false;
    incubateFor(static_cast<int>(budget.count()));
    if (incubatingObjectCount() > 0)
        continueLater();
}
