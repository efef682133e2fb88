#pragma once

// Puts the root view of the application into the host's window.
#include "engine/engine_handle.h"

#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class QQuickItem;

class AppRoot {
public:
    static bool start(engine::EngineHandle &handle, const QStringList &arguments);
    // Replaces whatever the window shows by the component at `url`; returns the new item or null.
    static QQuickItem *attach(engine::EngineHandle &handle, const QUrl &url, const QVariantMap &properties = {});
};
