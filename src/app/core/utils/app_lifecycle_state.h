#pragma once

// The application's lifecycle states as the services react to them, read from the window system's
// application state.
#include <QString>
#include <QtCore/qnamespace.h>

#include <optional>

enum class AppLifecycleState { resumed, inactive, hidden, paused, detached };

std::optional<AppLifecycleState> appLifecycleStateOf(Qt::ApplicationState state);
// "resumed", "inactive", "hidden", "paused" or "detached".
QString appLifecycleStateName(AppLifecycleState state);
