#pragma once

// What the host hands to the application library at start: the QML engine, the one window and the
// messenger. The host owns all three; the library only uses them.
#include "engine/binary_messenger.h"

class QQmlEngine;
class QQuickWindow;

namespace engine {

inline constexpr const char *kUpdateChannelName = "fr.orvik_player/windows_update";

struct EngineHandle {
    QQmlEngine *qmlEngine = nullptr;
    QQuickWindow *window = nullptr;
    BinaryMessenger *messenger = nullptr;
    // Folder of the engine's assets (fonts, icons, images): data/assets beside the program.
    const char *assetFolder = nullptr;
};

// The application library's entry point, resolved by name from data/app.so. The arguments are the
// command line without the program path, UTF-8. Returns 0 when start-up was launched.
using AppEntryPoint = int (*)(EngineHandle *handle, int argc, const char *const *argv);
inline constexpr const char *kAppEntryPointSymbol = "orvik_app_main";

// Asks the running application to stop cleanly: it lets its start-up and its running work end, releases
// its services (the database closes) and then calls `onStopped(context, exitCode)` on the main thread,
// with 0 when everything was released. Asked again while stopping, it does nothing more.
using AppStopped = void (*)(void *context, int exitCode);
using AppStopPoint = void (*)(EngineHandle *handle, AppStopped onStopped, void *context);
inline constexpr const char *kAppStopSymbol = "orvik_app_stop";

} // namespace engine
