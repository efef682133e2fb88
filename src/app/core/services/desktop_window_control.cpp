/*
 * Looks the application window up anew on each call to read or switch its full-screen state;
 * without a window the state reads as false and a switch does nothing.
 */
#include "core/services/desktop_window_control.h"

#include <QGuiApplication>

QWindow *DesktopWindowControl::applicationWindow()
{
    if (QWindow *focused = QGuiApplication::focusWindow())
        return focused;
    // No window has the focus, for instance while another application is in front, so the first
    // visible top-level one serves.
    for (QWindow *window : QGuiApplication::topLevelWindows())
        if (window->isVisible())
            return window;
    return nullptr;
}

bool DesktopWindowControl::isFullScreen() const
{
    QWindow *window = applicationWindow();
    return window && window->windowStates().testFlag(Qt::WindowFullScreen);
}

void DesktopWindowControl::setFullScreen(bool fullscreen)
{
    QWindow *window = applicationWindow();
    if (!window)
        return;
    if (fullscreen)
        window->showFullScreen();
    else
        window->showNormal();
}
