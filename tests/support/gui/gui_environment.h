#pragma once

// What a GUI test process runs in: a temporary home (documents, settings, caches and the fallback
// keyring file all land there) and an X display, started as a private Xvfb when none is set.
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace gui {

class TemporaryHome {
public:
    TemporaryHome();
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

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
