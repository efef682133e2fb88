/*
 * Translates Qt's application state into the application's own one, and that one into its name.
 */
#include "core/utils/app_lifecycle_state.h"

std::optional<AppLifecycleState> appLifecycleStateOf(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
        return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
        return AppLifecycleState::paused;
    }
    // Reached for a value outside the four listed states. No Qt state is mapped to detached, so
    // this function does not return it.
    return std::nullopt;
}

QString appLifecycleStateName(AppLifecycleState state)
{
    switch (state) {
    case AppLifecycleState::resumed:
        return QStringLiteral("resumed");
    case AppLifecycleState::inactive:
        return QStringLiteral("inactive");
    case AppLifecycleState::hidden:
        return QStringLiteral("hidden");
    case AppLifecycleState::paused:
        return QStringLiteral("paused");
    case AppLifecycleState::detached:
        return QStringLiteral("detached");
    }
    // Keeps the function defined for a value outside the enumeration.
    return QStringLiteral("detached");
}
