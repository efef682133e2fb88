#pragma once

// Opens the update channel on the engine's messenger and answers its calls with UpdateInstallHandler.
#include "engine/engine_handle.h"
#include "engine/method_channel.h"
#include "update/update_install_handler.h"

#include <functional>

namespace host {

class UpdateChannel {
public:
    // `closeWindow` runs after a successful start has been answered, so the installer can replace us.
    UpdateChannel(engine::BinaryMessenger &messenger, UpdateInstallHandler handler, std::function<void()> closeWindow);

private:
    engine::MethodResult answer(const engine::MethodCall &call);

    engine::MethodChannel m_channel;
    UpdateInstallHandler m_handler;
    std::function<void()> m_closeWindow;
};

} // namespace host
