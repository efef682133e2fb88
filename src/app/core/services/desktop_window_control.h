#pragma once

// The desktop window control the player needs: whether the application window is in full screen,
// switching it in and out, and the title bar and shadow that go away in full screen. The window is the
// application's top-level window of the moment.
#include <QPointer>
#include <QWindow>

class DesktopWindowControl {
public:
    virtual ~DesktopWindowControl() = default;

    virtual bool isFullScreen() const;
    virtual void setFullScreen(bool fullscreen);
    // A full-screen window has neither title bar nor shadow on this platform: both change nothing here.
    virtual void setTitleBarHidden(bool) {}
    virtual void setShadow(bool) {}

protected:
    static QWindow *applicationWindow();
};
