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
    static constexpr std::chrono::milliseconds kBudgetPerFrame{4};
    static constexpr std::chrono::milliseconds kSliceIntervalWithoutFrames{16};

    FrameIncubationController(QQuickWindow &window, std::chrono::milliseconds budgetPerFrame = kBudgetPerFrame);
    // Goes with its window; an engine that outlives it must not keep pointing at it.
    ~FrameIncubationController() override;

    // Once per engine: an engine that already has a controller keeps it.
    static void install(QQmlEngine &engine, QQuickWindow &window);

protected:
    void incubatingObjectCountChanged(int count) override;

private:
    void frameStarted();
    void incubateSome();
    void continueLater();

    QPointer<QQuickWindow> m_window;
    std::chrono::milliseconds m_budget;
    bool m_scheduled = false;
};
