#pragma once

// What a GUI test process runs in: an X display, started as a private Xvfb when none is set, and the
// application object (the temporary home is the one every test program has, temporary_home.h).
#include <QGuiApplication>
#include <QString>

#include <memory>

#include <sys/types.h>

namespace gui {

class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay &) = delete;
    VirtualDisplay &operator=(const VirtualDisplay &) = delete;

    bool ready() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

private:
    void startXvfb();

    pid_t m_server = 0;
    QString m_error;
};

// The application object made as the host makes it: X and OpenGL, which the video item renders
// through, chosen before it exists; numbers printed with a dot whatever the locale.
std::unique_ptr<QGuiApplication> startGuiApplication(int &argc, char **argv);

// A process that shows the player: its display, then the application object once the display is there.
class GuiProcess {
public:
    GuiProcess(int &argc, char **argv);
    ~GuiProcess();
    GuiProcess(const GuiProcess &) = delete;
    GuiProcess &operator=(const GuiProcess &) = delete;

    bool ready() const { return m_display.ready(); }
    QString error() const { return m_display.error(); }

private:
    VirtualDisplay m_display;
    std::unique_ptr<QGuiApplication> m_application;
};

} // namespace gui
