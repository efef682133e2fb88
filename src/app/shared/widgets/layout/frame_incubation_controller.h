#pragma once

// Builds what the views create in the background (a Loader with `asynchronous`) a few milliseconds at a
// time, once per frame and after it has been handed to the render thread: a page on its way is
// completed over the frames that follow instead of holding one up. Without a controller the engine
// builds such views at once.
#include <QObject>
#include <QPointer>
#include <QQmlIncubationController>

#include <chrono>

class QQmlEngine;
class QQuickWindow;

class FrameIncubationController : public QObject, public QQmlIncubationController {
public:
    // With the rest of a switch's frame and its drawing, a larger share took frames past 1/60 s.
    static constexpr std::chrono::milliseconds kBudgetPerFrame{3};
    static constexpr std::chrono::milliseconds kSliceIntervalWithoutFrames{16};

    // Serves `engine` from now on, and goes with its window.
    FrameIncubationController(QQmlEngine &engine, QQuickWindow &window, std::chrono::milliseconds budgetPerFrame = kBudgetPerFrame);
    // Whichever of window and engine goes first: an engine that outlives its controller must not keep
    // pointing at it, and one already gone has let go of it itself.
    ~FrameIncubationController() override;

    // Once per engine: an engine that already has a controller keeps it.
    static void install(QQmlEngine &engine, QQuickWindow &window);

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void frameStarted();
    void incubateSome();
    void continueLater();

    // The base class's own engine() may not be asked once the engine has let go: it reads through null.
    QPointer<QQmlEngine> m_engine;
    QPointer<QQuickWindow> m_window;
    std::chrono::milliseconds m_budget;
    bool m_scheduled = false;
};
