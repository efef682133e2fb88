#pragma once

// Runs the start-up sequence in the host's window and puts the root view (or the start-up failure
// view) into it; stops the application cleanly when the host asks.
#include "engine/engine_handle.h"

#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <functional>

class QQuickItem;
struct StartupSteps;

class AppRoot {
public:
    // Launches start-up; it goes on in the event loop after this returns. Once per process.
    static bool start(engine::EngineHandle &handle, const QStringList &arguments);
    // Lets start-up end, removes the views and releases every service, then calls `onStopped` with 0, or
    // with 1 when a service failed to release. Goes on in the event loop; asked again, it does nothing.
    static void stop(engine::EngineHandle &handle, std::function<void(int exitCode)> onStopped);
    // The steps of start-up as the running application takes them.
    static StartupSteps productionSteps(engine::EngineHandle &handle);
    // Replaces whatever the window shows by the component at `url`; throws when it cannot be created.
    static QQuickItem *attach(engine::EngineHandle &handle, const QUrl &url, const QVariantMap &properties = {});

    static const QUrl kRootView;
    static const QUrl kFailureView;
};
