/*
 * Each method call on the channel is passed to the install handler as plain strings, and the
 * reply's kind is mapped back to a channel result. Only a successful start invokes the close
 * callback.
 */
#include "update/update_channel.h"

namespace host {

UpdateChannel::UpdateChannel(engine::BinaryMessenger &messenger, UpdateInstallHandler handler,
                             std::function<void()> closeWindow)
    : m_channel(messenger, QString::fromLatin1(engine::kUpdateChannelName))
    , m_handler(std::move(handler))
    , m_closeWindow(std::move(closeWindow))
{
    // The lambda keeps `this`, so the object has to stay at its address while the channel can
    // still call it.
    m_channel.setMethodCallHandler([this](const engine::MethodCall &call) { return answer(call); });
}

engine::MethodResult UpdateChannel::answer(const engine::MethodCall &call)
{
    std::optional<std::string> argument;
    // An argument of another type stays empty here and is not converted to text; an install call
    // is then refused for its missing path.
    if (call.arguments.typeId() == QMetaType::QString)
        argument = call.arguments.toString().toStdString();

    const InstallReply reply = m_handler.handle(call.method.toStdString(), argument);
    switch (reply.kind) {
    case InstallReply::Kind::Success:
        m_closeWindow();
        return engine::MethodResult::success();
    case InstallReply::Kind::Error:
        return engine::MethodResult::error(QString::fromStdString(reply.code), QString::fromStdString(reply.message));
    case InstallReply::Kind::NotImplemented:
        break;
    }
    return engine::MethodResult::notImplemented();
}

} // namespace host
