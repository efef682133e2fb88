#pragma once

// Builds what the views create in the background (a Loader with `asynchronous`) a few milliseconds at a
// time, once per frame and after it has been handed to the render thread: a page on its way is
// completed over the frames that follow instead of holding one up. Without a controller the engine
// builds such views at once. A render thread slow to draw (software drawing, a weak GPU) leaves this
// thread idle while it draws past a 60 Hz frame: the share then grows into that time, which holds up no
// frame that the drawing does not hold up already.
#include <QObject>
#include <QPointer>
#include <QQmlIncubationController>

#include <atomic>
#include <chrono>

class QQmlEngine;
class QQuickWindow;

class FrameIncubationController : public QObject, public QQmlIncubationController {
public:
    // With the rest of a switch's frame and its drawing, a larger share took frames past 1/60 s.
    static constexpr std::chrono::milliseconds kBudgetPerFrame{3};
    static constexpr std::chrono::milliseconds kSliceIntervalWithoutFrames{16};
    // Drawing up to this long (a frame waits for the screen's next refresh in it) leaves no time over.
    static constexpr std::chrono::milliseconds kFrameAt60Hz{16};
    // However slowly the render thread draws, a frame still comes at least this often.
    static constexpr std::chrono::milliseconds kMaxBudgetPerFrame{50};

    // Serves `engine` from now on, and goes with its window. A frame's share is the time the render
    // thread took to draw the last frame beyond a 60 Hz frame, kept between the two bounds.
    FrameIncubationController(QQmlEngine &engine, QQuickWindow &window, std::chrono::milliseconds budgetPerFrame = kBudgetPerFrame,
                              std::chrono::milliseconds maxBudgetPerFrame = kMaxBudgetPerFrame);
    // Whichever of window and engine goes first: an engine that outlives its controller must not keep
    // pointing at it, and one already gone has let go of it itself.
    ~FrameIncubationController() override;

    // Once per engine: an engine that already has a controller keeps it.
    static void install(QQmlEngine &engine, QQuickWindow &window);

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void frameStarted();
    void incubateSome(std::chrono::milliseconds budget);
    void continueLater();
    std::chrono::milliseconds frameBudget() const;

    // The base class's own engine() may not be asked once the engine has let go: it reads through null.
    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    std::chrono::milliseconds m_budget;
    std::chrono::milliseconds m_maxBudget;
    // Written by the render thread, from the end of a frame's synchronisation to its swap.
    std::atomic<qint64> m_drawingNs{0};
    std::atomic<qint64> m_drawingSinceNs{0};
    bool m_scheduled = false;
};
