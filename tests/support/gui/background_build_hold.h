#pragma once

// Holds back what the window's views build in the background (a Loader with `asynchronous`) for as long
// as it lives: a test can then act before a page on its way exists, whatever the machine's load. On its
// end the window's own controller takes over again and builds the rest over the next frames.
#include <QQmlIncubationController>

class QQmlEngine;
class QQuickWindow;

namespace gui {

class BackgroundBuildHold : public QQmlIncubationController {
public:
    BackgroundBuildHold(QQmlEngine &engine, QQuickWindow &window);
    ~BackgroundBuildHold();
    BackgroundBuildHold(const BackgroundBuildHold &) = delete;
    BackgroundBuildHold &operator=(const BackgroundBuildHold &) = delete;

private:
    QQmlEngine &m_engine;
    QQuickWindow &m_window;
    QQmlIncubationController *m_previous;
};

} // namespace gui
