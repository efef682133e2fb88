#pragma once

// Runs the start-up sequence in the host's window and puts the root view (or the start-up failure
// view) into it.
#include "engine/engine_handle.h"

#include <QStringList>
#include <QUrl>
#include <QVariantMap>

class QQuickItem;
struct StartupSteps;

class AppRoot {
public:
    // Launches start-up; it goes on in the event loop after this returns.
    static bool start(engine::EngineHandle &handle, const QStringList &arguments);
    // The steps of start-up as the running application takes them.
    static StartupSteps productionSteps(engine::EngineHandle &handle);
    // Replaces whatever the window shows by the component at `url`; throws when it cannot be created.
    static QQuickItem *attach(engine::EngineHandle &handle, const QUrl &url, const QVariantMap &properties = {});

    static const QUrl kRootView;
    static const QUrl kFailureView;
};
