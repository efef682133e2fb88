#pragma once

// What a GUI test process runs in: an X display, started as a private Xvfb when none is set (the
// temporary home is the one every test program has, temporary_home.h).
#include <QString>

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

} // namespace gui
