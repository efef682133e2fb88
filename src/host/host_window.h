#pragma once

// The one main window: a Quick window with its QML engine, the application library loaded into it, and
// the update channel. It holds no application logic.
#include "engine/binary_messenger.h"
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

private:
    bool startApplication(const std::vector<std::string> &arguments);

    QString m_dataFolder;
    QByteArray m_assetFolder;
    engine::BinaryMessenger m_messenger;
    std::unique_ptr<QQmlEngine> m_qmlEngine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<UpdateChannel> m_updateChannel;
    QLibrary m_appLibrary;
    engine::EngineHandle m_handle;
};

} // namespace host
