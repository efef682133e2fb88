#pragma once

// The one main window: a Quick window with its QML engine, the application library loaded into it, and
// the update channel. It holds no application logic. Closing the window, the window destroyed from
// outside and a stop request of the system all stop the application cleanly before the event loop ends.
#include "engine/binary_messenger.h"
#include "host_platform.h"
#include "engine/engine_handle.h"
#include "update/update_channel.h"

#include <QLibrary>
#include <QQmlEngine>
#include <QQuickWindow>

#include <memory>
#include <string>
#include <vector>

namespace host {

class HostWindow {
public:
    explicit HostWindow(QString dataFolder);
    ~HostWindow();

    // Opens the window and starts the application inside it; false when the library cannot start.
    bool create(const QString &title, QPoint origin, QSize size, const std::vector<std::string> &arguments);

    // Safe from any thread: hides the window, lets the application stop, then ends the event loop with
    // the application's exit code. Later requests change nothing.
    void requestStop();

private:
    bool startApplication(const std::vector<std::string> &arguments);
    void stop();
    static void stopped(void *self, int exitCode);

    QString m_dataFolder;
    QByteArray m_assetFolder;
    engine::BinaryMessenger m_messenger;
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<NativeWindowLossWatch> m_windowLoss;
    std::unique_ptr<UpdateChannel> m_updateChannel;
    QLibrary m_appLibrary;
    engine::AppStopPoint m_stopApplication = nullptr;
    engine::EngineHandle m_handle;
    bool m_stopping = false;
};

} // namespace host
